// Packs a directory into a VKA archive for the archive set ("arc.vka" ...).
//
//   velkan-pack DIR ARCHIVE
//
// Every file under DIR becomes a member named by its path below DIR, with
// backslashes, in Shift-JIS and in lookup form (ASCII letters lowered), which
// is how the game asks for it. UTF-8 file names are converted. BMP pictures
// are always LZSS-compressed and JPEG pictures ending in "jpg" always stored,
// because the picture loader reads them in place only so; other files are
// compressed when that makes them smaller. A symbolic link is packed under
// its own name, with what it leads to, unless that lies outside DIR.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

#include "archive_tool_support.h"
#include "base/encoding.h"
#include "lzss_encoder.h"
#include "resources/resource_constants.h"
#include "resources/resource_name.h"
#include "vka_writer.h"

using namespace velkan;
namespace fs = std::filesystem;

namespace {

struct PackError {
    std::string text;
};

// The member name of a file at `relative` below the packed directory.
std::string memberName(const fs::path& relative) {
    std::string name;
    for (const fs::path& part : relative) {
        std::string utf8 = part.string();
        std::string sjis = utf8ToSjis(utf8);
        if (sjisToUtf8(sjis) != utf8)
            throw PackError{relative.string() + ": name has no Shift-JIS form"};
        if (!name.empty()) name += '\\';
        name += sjis;
    }
    name = normaliseResourceName(name);
    if (name.size() > kMaxMemberNameLength) {
        throw PackError{relative.string() + ": name longer than 255 bytes in Shift-JIS"};
    }
    return name;
}

std::vector<uint8_t> readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PackError{path.string() + ": cannot be read"};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

PackedMember packMember(std::string name, std::vector<uint8_t> data) {
    PackedMember member{std::move(name), kStoredMember, {}, uint32_t(data.size())};
    if (data.size() > UINT32_MAX) throw PackError{sjisToUtf8(member.name) + ": larger than 4 GB"};
    if (!member.name.ends_with("jpg")) {
        std::vector<uint8_t> packed = encodeLzss(data);
        if (member.name.ends_with("bmp") || packed.size() < data.size()) {
            member.kind = kLzssMember;
            data = std::move(packed);
        }
    }
    member.data = std::move(data);
    return member;
}

// A link inside the packed directory is packed under its own name; one that
// leads out of it would put any file of the system into the archive.
bool leadsOutOf(const fs::directory_entry& entry, const fs::path& root) {
    if (!entry.is_symlink()) return false;
    fs::path target = fs::weakly_canonical(entry.path());
    return std::mismatch(root.begin(), root.end(), target.begin(), target.end()).first !=
           root.end();
}

std::vector<PackedMember> packDirectory(const fs::path& directory, const fs::path& archive) {
    std::vector<std::pair<std::string, fs::path>> files;
    const fs::path root = fs::canonical(directory);
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        if (!entry.is_regular_file()) continue;
        if (fs::equivalent(entry.path(), archive, error)) continue;
        // Named as it stands below the directory, not as where a link leads.
        fs::path relative = entry.path().lexically_relative(directory);
        if (leadsOutOf(entry, root)) {
            std::cerr << "velkan-pack: " << relative.string()
                      << ": a link that leads out of the directory; skipped\n";
            continue;
        }
        files.emplace_back(memberName(relative), entry.path());
    }
    std::sort(files.begin(), files.end());
    for (size_t i = 1; i < files.size(); ++i) {
        if (files[i].first == files[i - 1].first) {
            throw PackError{files[i - 1].second.string() + " and " + files[i].second.string() +
                            " have the same member name"};
        }
    }
    std::vector<PackedMember> members;
    for (auto& [name, path] : files) members.push_back(packMember(name, readWholeFile(path)));
    return members;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: velkan-pack DIR ARCHIVE\n";
        return 2;
    }
    try {
        std::vector<PackedMember> members = packDirectory(argv[1], argv[2]);
        std::vector<uint8_t> archive = writeVkaArchive(members);
        if (!tools::writeWholeFile(argv[2], archive))
            throw PackError{std::string(argv[2]) + ": cannot be written"};
        uint64_t unpacked = 0;
        for (const PackedMember& member : members) unpacked += member.unpackedLength;
        std::cout << "velkan-pack: " << members.size() << " members, " << unpacked << " bytes in "
                  << archive.size() << " bytes\n";
    } catch (const PackError& error) {
        std::cerr << "velkan-pack: " << error.text << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "velkan-pack: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
