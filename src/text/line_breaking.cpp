#include "text/line_breaking.h"

#include <vector>

#include "base/encoding.h"
#include "text/text_constants.h"

namespace velkan {
namespace {

constexpr std::string_view kNoLineEnd = "（［｛「『";
constexpr std::string_view kNoLineStart = "、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』";

// The double-byte characters after a cell, one at a time, within the scan's
// steps (a character counts as one); other bytes are passed over.
struct CharacterScan {
    std::string_view piece;
    size_t k = 0;
    int steps = 0;
    bool waitMet = false;  // an '@' or '\' was passed over

    // Empty when the scan has ended.
    std::string_view next() {
        for (; steps < kKinsokuScanSteps && k < piece.size() && piece[k] != 0; ++steps) {
            unsigned char byte = piece[k];
            if (isSjisLeadByte(byte) && k + 1 < piece.size()) {
                ++steps;
                k += 2;
                return piece.substr(k - 2, 2);
            }
            if (byte == '@' || byte == '\\') waitMet = true;
            ++k;
        }
        return {};
    }
};

}  // namespace

int choicePulledCharacters(std::string_view text, size_t from) {
    CharacterScan scan{text, from};
    std::vector<std::string_view> ahead;
    for (std::string_view character = scan.next(); !character.empty(); character = scan.next()) {
        ahead.push_back(character);
    }
    size_t pulled = 0;
    while (pulled + 2 <= ahead.size()) {
        const size_t examined = pulled;
        const bool opening = isAmongCharacters(kNoLineEnd, ahead[examined]);
        if (opening) ++pulled;
        if (isAmongCharacters(kNoLineStart, ahead[examined + 1])) {
            ++pulled;
        } else if (!opening) {
            break;
        }
    }
    return int(pulled);
}

// Byte by byte: every drawn cell asks this of both sets.
bool isAmongCharacters(std::string_view set, std::string_view character) {
    if (character.size() != 2) return false;
    for (size_t i = 0; i + 1 < set.size(); i += 2) {
        if (set[i] == character[0] && set[i + 1] == character[1]) return true;
    }
    return false;
}

LookAhead lookAhead(std::string_view piece, size_t from) {
    CharacterScan scan{piece, from};
    LookAhead result;
    std::string_view character = scan.next();
    result.next = character;
    result.waitFollows = scan.waitMet;
    for (std::string_view following = scan.next(); !following.empty(); following = scan.next()) {
        if (!isAmongCharacters(kNoLineEnd, character) &&
            !isAmongCharacters(kNoLineStart, following)) {
            break;
        }
        ++result.pulledCharacters;
        character = following;
    }
    return result;
}

}  // namespace velkan
