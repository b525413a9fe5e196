#include "graphics/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velkan {
namespace {

// Rows drawn whole take the vector chunks and the scalar leftovers; drawn one
// pixel at a time they take the scalar path alone. Both must agree for
// awkward widths, start offsets within a chunk, keys, near keys and levels.
constexpr int kLongest = 300;
constexpr int kMaxStart = 17;
constexpr int kWidths[] = {1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 49, 255, 256, 257, 263, 283};
constexpr uint8_t kLevels[] = {0, 1, 2, 127, 128, 200, 254, 255};
constexpr ColourKey kKey = {40, 50, 60};

// Keys, pixels one bit away from the key in one channel, and others, with a
// run of keys long enough to cover whole chunks.
constexpr int kKeyRun = 100;
constexpr int kKeyRunEnd = 180;
std::vector<uint8_t> sourceRow(int pixels) {
    std::vector<uint8_t> row(size_t(pixels) * 3);
    for (int x = 0; x < pixels; ++x) {
        uint8_t* p = &row[size_t(x) * 3];
        p[0] = kKey.blue, p[1] = kKey.green, p[2] = kKey.red;
        if (x >= kKeyRun && x < kKeyRunEnd) continue;
        if (x % 7 == 1) p[x % 3] ^= 1;
        if (x % 7 >= 3) p[0] = uint8_t(x * 37), p[1] = uint8_t(x * 11 + 3), p[2] = uint8_t(~x);
    }
    return row;
}

std::vector<uint8_t> destinationRow(int pixels) {
    std::vector<uint8_t> row(size_t(pixels) * 3);
    for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 29 + 5);
    return row;
}

// `draw(d, s, count)` over the whole stretch, then pixel by pixel.
template <class Draw>
void expectAgreement(const std::vector<uint8_t>& source, Draw draw) {
    for (int width : kWidths) {
        for (int start = 0; start < kMaxStart; ++start) {
            std::vector<uint8_t> whole = destinationRow(kLongest), single = whole;
            const size_t at = size_t(start) * 3;
            draw(whole.data() + at, source.data() + at, width);
            for (int x = 0; x < width; ++x) {
                draw(single.data() + at + x * 3, source.data() + at + x * 3, 1);
            }
            ASSERT_EQ(whole, single) << "width " << width << " start " << start;
        }
    }
}

TEST(PixelRows, KeyedRowsAgreeWithThePixelByPixelPath) {
    const std::vector<uint8_t> source = sourceRow(kLongest);
    for (bool blend : {false, true}) {
        for (uint8_t level : kLevels) {
            SCOPED_TRACE(testing::Message() << "blend " << blend << " level " << int(level));
            expectAgreement(source, [&](uint8_t* d, const uint8_t* s, int count) {
                keyedRow(d, s, count, kKey, blend, level);
            });
        }
    }
}

TEST(PixelRows, MaskedRowsAgreeWithThePixelByPixelPath) {
    // Colour pixels, then as many mask pixels running through every value.
    std::vector<uint8_t> source = sourceRow(2 * kLongest);
    for (int x = 0; x < kLongest; ++x) source[size_t(kLongest + x) * 3] = uint8_t(x * 5 + x / 51);
    const int maskOffset = kLongest * 3;
    for (bool withLevel : {false, true}) {
        for (uint8_t level : kLevels) {
            SCOPED_TRACE(testing::Message()
                         << "withLevel " << withLevel << " level " << int(level));
            expectAgreement(source, [&](uint8_t* d, const uint8_t* s, int count) {
                maskedRow(d, s, count, maskOffset, withLevel, level);
            });
        }
    }
}

TEST(PixelRows, BlendedRowsAgreeWithThePixelByPixelPath) {
    const std::vector<uint8_t> source = sourceRow(kLongest);
    for (uint8_t level : kLevels) {
        SCOPED_TRACE(testing::Message() << "level " << int(level));
        expectAgreement(
            source, [&](uint8_t* d, const uint8_t* s, int count) { blendRow(d, s, count, level); });
    }
}

}  // namespace
}  // namespace velkan
