/*
 * Folds resource names into one lookup form and cuts them at their separators. The folding goes
 * byte by byte, while the cutting steps over whole characters.
 */
#include "resources/resource_name.h"

#include "base/encoding.h"

namespace velkan {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

std::string lowerAsciiLetters(std::string_view name) {
    std::string lowered(name);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return lowered;
}

std::string withBackslashes(std::string_view name) {
    std::string converted(name);
    for (char& c : converted) {
        if (c == '/') c = '\\';
    }
    return converted;
}

// "Data/BG.spb" becomes "data\bg.spb".
std::string normaliseResourceName(std::string_view name) {
    return lowerAsciiLetters(withBackslashes(name));
}

std::vector<std::string_view> pathComponents(std::string_view name) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    size_t i = 0;
    while (i < name.size()) {
        if (isSeparator(name[i])) {
            parts.push_back(name.substr(start, i - start));
            start = ++i;
        } else {
            // The second byte of a double-byte character can equal a backslash, so the scan must
            // jump over it.
            i += nameCharLength(name, i);
        }
    }
    // Runs for an empty name too, so the list is never empty and baseName can call back().
    parts.push_back(name.substr(start));
    return parts;
}

std::string_view baseName(std::string_view name) {
    return pathComponents(name).back();
}

}  // namespace velkan
