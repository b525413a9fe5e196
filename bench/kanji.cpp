/*
 * Walks the two-byte Shift-JIS codes in ascending order, converts each candidate through UTF-8 to
 * its Unicode character, and keeps those that land in the range 0x4E00 to 0x9FFF.
 */
#include "kanji.h"

#include "base/encoding.h"

namespace velkan::bench {
namespace {

constexpr int kFirstLead = 0x88;  // the kanji start at 0x889F
constexpr int kFirstTrail = 0x9F;
constexpr char32_t kCjkFirst = 0x4E00, kCjkLast = 0x9FFF;

bool isTrailByte(int byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// A three-byte UTF-8 sequence's character, or 0.
char32_t decodeThreeBytes(const std::string& utf8) {
    if (utf8.size() != 3) return 0;
    auto byte = [&](int i) { return char32_t(static_cast<unsigned char>(utf8[size_t(i)])); };
    // The lead byte gives four bits and the others six each: E6 BC A2 becomes 0x6000 | 0xF00 |
    // 0x22 = 0x6F22.
    return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
}

}  // namespace

char32_t unicodeOf(const std::string& sjisKanji) {
    return decodeThreeBytes(sjisToUtf8(sjisKanji));
}

// Gives fewer than `count` strings if the codes run out first, and none for a count of zero or
// less.
std::vector<std::string> distinctKanji(int count) {
    std::vector<std::string> kanji;
    for (int lead = kFirstLead; lead <= 0xFC && int(kanji.size()) < count; ++lead) {
        if (!isSjisLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = lead == kFirstLead ? kFirstTrail : 0x40;
             trail <= 0xFC && int(kanji.size()) < count; ++trail) {
            if (!isTrailByte(trail)) continue;
            std::string code{char(lead), char(trail)};
            char32_t c = unicodeOf(code);
            // A code whose conversion is not three bytes long came back as 0, so this range check
            // drops it too.
            if (c >= kCjkFirst && c <= kCjkLast) kanji.push_back(code);
        }
    }
    return kanji;
}

}  // namespace velkan::bench
