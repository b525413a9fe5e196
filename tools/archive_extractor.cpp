// Writes every member of a VKA archive (or, with --plain, a plain archive)
// into a directory, as the game would read it.
//
//   velkan-extract [--plain] ARCHIVE DIR
//
// Member paths become directories and UTF-8 file names under DIR. Stored
// members are written as they are, LZSS members decoded, SPB pictures as
// coded. An entry hidden by an earlier one of the same name is passed over,
// as the game never sees it. Names that would lead out of DIR and broken
// members are refused; the exit status is then 1.
#include <iostream>
#include <set>
#include <unordered_set>

#include "archive_tool_support.h"
#include "base/encoding.h"
#include "resources/archive_file.h"
#include "resources/archive_member.h"
#include "resources/resource_constants.h"

using namespace velkan;

namespace {

// The bytes to write, or none for a broken member.
std::optional<std::vector<uint8_t>> memberBytes(const ArchiveMember& member) {
    if (member.kind == kSpbMember) {
        return readFileRange(member.archiveFile, member.offset, member.storedLength);
    }
    MemberContents contents = readArchiveMember(member);
    if (contents.status != MemberStatus::Ok) return std::nullopt;
    return std::move(contents.bytes);
}

}  // namespace

int main(int argc, char** argv) {
    auto arguments = tools::parseArchiveArguments(argc, argv);
    if (!arguments || arguments->operands.size() != 2) {
        std::cerr << "usage: velkan-extract [--plain] ARCHIVE DIR\n";
        return 2;
    }
    const std::string& archive = arguments->operands[0];
    const std::filesystem::path directory = arguments->operands[1];
    auto index = readArchiveIndex(archive, arguments->format);
    if (!index) {
        std::cerr << "velkan-extract: cannot read " << archive << '\n';
        return 1;
    }
    bool failed = false;
    auto refuse = [&](const ArchiveEntry& entry, const char* why) {
        std::cerr << "velkan-extract: " << sjisToUtf8(entry.name) << ": " << why << '\n';
        failed = true;
    };
    std::unordered_set<std::string> seen;
    std::set<std::filesystem::path> written;
    for (const ArchiveEntry& entry : index->entries) {
        if (!seen.insert(entry.name).second) continue;
        auto path = tools::memberPath(entry.name);
        if (!path) {
            refuse(entry, "name leads out of the directory; not written");
            continue;
        }
        if (!written.insert(*path).second) {
            refuse(entry, "another member was written under this name; not written");
            continue;
        }
        auto bytes = memberBytes(memberOf(*index, entry, archive, archive));
        if (!bytes) {
            refuse(entry, "broken: data outside the archive or decoding past its length");
            continue;
        }
        std::error_code error;
        std::filesystem::create_directories((directory / *path).parent_path(), error);
        if (error || !tools::writeWholeFile(directory / *path, *bytes)) {
            refuse(entry, "cannot be written");
        }
    }
    if (!index->complete) {
        std::cerr << "velkan-extract: " << tools::incompleteIndexText(*index) << '\n';
        failed = true;
    }
    return failed ? 1 : 0;
}
