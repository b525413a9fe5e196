// An archive plug-in for the tests. Its archives are text: one member per
// line, "name=contents". Contents "!fail" make GetFile fail, "!nothing" make
// it answer success without writing; the name "nowhere" is found at
// position 0. Member names are compared without regard to ASCII case, and
// the file is written under the lower-cased base name of the stored name.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "resources/archive_plugin_interface.h"
#include "resources/resource_constants.h"

namespace {

struct Line {
    std::string name;
    std::string contents;
};

std::vector<Line> readArchive(const char* path) {
    std::vector<Line> lines;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        auto equals = text.find('=');
        if (equals != std::string::npos)
            lines.push_back({text.substr(0, equals), text.substr(equals + 1)});
    }
    return lines;
}

std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

extern "C" int GetFileInfo(const char* archive, long archiveOffset, const char* member,
                           unsigned flags, void* fileInfo) {
    if (archiveOffset != 0 || flags != velkan::kPluginIgnoreCase) return 2;
    std::vector<Line> lines = readArchive(archive);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lower(lines[i].name) != lower(member)) continue;
        uint32_t position = lines[i].name == "nowhere" ? 0 : uint32_t(i + 1);
        auto* record = static_cast<unsigned char*>(fileInfo);
        std::fill(record, record + velkan::kPluginFileInfoSize, 0xEE);
        std::copy_n(reinterpret_cast<const unsigned char*>(&position), 4,
                    record + velkan::kPluginMemberPositionOffset);
        return 0;
    }
    return 1;
}

extern "C" int GetFile(const char* archive, long position, const char* destination, unsigned flags,
                       void* progress, long userData) {
    std::vector<Line> lines = readArchive(archive);
    if (flags != 0 || progress || userData != 0 || position < 1 || size_t(position) > lines.size())
        return 2;
    const Line& line = lines[size_t(position) - 1];
    if (line.contents == "!fail") return 1;
    if (line.contents == "!nothing") return 0;
    std::string base = line.name.substr(line.name.find_last_of('\\') + 1);
    std::ofstream(std::string(destination) + lower(base), std::ios::binary) << line.contents;
    return 0;
}

static_assert(std::is_same_v<decltype(&GetFileInfo), GetFileInfoEntry>);
static_assert(std::is_same_v<decltype(&GetFile), GetFileEntry>);
