#include "text/line_breaking.h"

#include <vector>

#include "platform/encoding.h"
#include "text/text_constants.h"

namespace velkan {
namespace {

constexpr std::string_view kNoLineEnd = "（［｛「『";
constexpr std::string_view kNoLineStart = "、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』";

}  // namespace

bool isAmongCharacters(std::string_view set, std::string_view character) {
    for (size_t i = 0; i + 1 < set.size(); i += 2) {
        if (set.substr(i, 2) == character) return true;
    }
    return false;
}

LookAhead lookAhead(std::string_view piece, size_t from) {
    LookAhead result;
    std::vector<std::string_view> characters;
    size_t k = from;
    for (int step = 0; step < kKinsokuScanSteps && k < piece.size() && piece[k] != 0; ++step) {
        unsigned char byte = piece[k];
        if (isSjisLeadByte(byte) && k + 1 < piece.size()) {
            characters.push_back(piece.substr(k, 2));
            k += 2;
            continue;
        }
        if (characters.empty() && (byte == '@' || byte == '\\')) result.waitFollows = true;
        ++k;
    }
    if (!characters.empty()) result.next = characters.front();
    size_t p = 0;
    while (p + 1 < characters.size() && (isAmongCharacters(kNoLineEnd, characters[p]) ||
                                         isAmongCharacters(kNoLineStart, characters[p + 1]))) {
        ++p;
    }
    result.pulledCharacters = int(p);
    return result;
}

}  // namespace velkan
