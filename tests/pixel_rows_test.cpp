#include "graphics/pixels/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "every_path.h"
#include "graphics/pixels/blend_table.h"
#include "graphics/pixels/opacity_classes.h"

namespace velkan {
namespace {

// Rows drawn whole take the vector chunks and the leftovers; drawn one pixel
// at a time they take the leftover path alone. Both must equal the table for
// every length up to a few chunks, start offsets within a chunk, keys, near
// keys, masks and levels.
constexpr int kLongest = 300;
constexpr int kMaxStart = 17;
constexpr int kMaxEveryWidth = 100;  // past three chunks of 32 pixels and their leftovers
constexpr int kLongWidths[] = {255, 256, 257, 263, 283};
constexpr uint8_t kLevels[] = {0, 1, 2, 127, 128, 200, 254, 255};
constexpr ColourKey kKey = {40, 50, 60};

std::vector<int> widths() {
    std::vector<int> all;
    for (int width = 1; width <= kMaxEveryWidth; ++width) all.push_back(width);
    all.insert(all.end(), std::begin(kLongWidths), std::end(kLongWidths));
    return all;
}

uint8_t blended(uint8_t s, uint8_t d, uint8_t opacity) {
    return uint8_t(blendTable[s][opacity] + blendTable[d][255 - opacity]);
}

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

// `draw(d, s, count)` over the whole stretch, then pixel by pixel; both must
// give `expectedPixel(d, s, x)` for pixel x.
template <class Draw, class Expected>
void expectTheTable(const std::vector<uint8_t>& source, Draw draw, Expected expectedPixel) {
    for (int width : widths()) {
        for (int start = 0; start < kMaxStart; ++start) {
            const std::vector<uint8_t> before = destinationRow(kLongest);
            std::vector<uint8_t> whole = before, single = before, expected = before;
            const size_t at = size_t(start) * 3;
            draw(whole.data() + at, source.data() + at, width);
            for (int x = 0; x < width; ++x) {
                const size_t pixel = at + size_t(x) * 3;
                draw(single.data() + pixel, source.data() + pixel, 1);
                expectedPixel(expected.data() + pixel, source.data() + pixel, start + x);
            }
            ASSERT_EQ(whole, expected) << "width " << width << " start " << start;
            ASSERT_EQ(single, expected) << "width " << width << " start " << start;
        }
    }
}

// The rows every processor may run: the chosen ones and the portable ones.
struct RowFunctions {
    const char* name;
    void (*blend)(uint8_t*, const uint8_t*, int, uint8_t);
    void (*masked)(uint8_t*, const uint8_t*, int, int, bool, uint8_t);
};
const RowFunctions kRowFunctions[] = {{"chosen", blendRow, maskedRow},
                                      {"portable", portable::blendRow, portable::maskedRow}};

void blendPixel(uint8_t* d, const uint8_t* s, uint8_t opacity) {
    for (int k = 0; k < 3; ++k) d[k] = blended(s[k], d[k], opacity);
}

class PixelRows : public OnEveryPath {};
RUN_ON_EVERY_PATH(PixelRows);

TEST_P(PixelRows, KeyedRowsEqualTheTable) {
    const std::vector<uint8_t> source = sourceRow(kLongest);
    for (bool blend : {false, true}) {
        for (uint8_t level : kLevels) {
            SCOPED_TRACE(testing::Message() << "blend " << blend << " level " << int(level));
            expectTheTable(
                source,
                [&](uint8_t* d, const uint8_t* s, int count) {
                    keyedRow(d, s, count, kKey, blend, level);
                },
                [&](uint8_t* d, const uint8_t* s, int) {
                    if (s[0] == kKey.blue && s[1] == kKey.green && s[2] == kKey.red) return;
                    blendPixel(d, s, blend ? level : 255);
                });
        }
    }
}

// Mask values running through every value, with opaque and clear runs long
// enough to cover whole chunks, one of them broken by a single other value.
uint8_t maskAt(int x) {
    if (x >= 40 && x < 120) return x == 90 ? 1 : 0;
    if (x >= 130 && x < 210) return 255;
    return uint8_t(x * 5 + x / 51);
}

TEST_P(PixelRows, MaskedRowsEqualTheTable) {
    // Colour pixels, then as many mask pixels.
    std::vector<uint8_t> source = sourceRow(2 * kLongest);
    for (int x = 0; x < kLongest; ++x) source[size_t(kLongest + x) * 3] = maskAt(x);
    const int maskOffset = kLongest * 3;
    for (const RowFunctions& rows : kRowFunctions) {
        for (bool withLevel : {false, true}) {
            for (uint8_t level : kLevels) {
                SCOPED_TRACE(testing::Message()
                             << rows.name << " withLevel " << withLevel << " level " << int(level));
                expectTheTable(
                    source,
                    [&](uint8_t* d, const uint8_t* s, int count) {
                        rows.masked(d, s, count, maskOffset, withLevel, level);
                    },
                    [&](uint8_t* d, const uint8_t* s, int x) {
                        const uint8_t opacity = uint8_t(255 - maskAt(x));
                        blendPixel(d, s, withLevel ? blendTable[opacity][level] : opacity);
                    });
            }
        }
    }
}

TEST_P(PixelRows, BlendedRowsEqualTheTable) {
    const std::vector<uint8_t> source = sourceRow(kLongest);
    for (const RowFunctions& rows : kRowFunctions) {
        for (uint8_t level : kLevels) {
            SCOPED_TRACE(testing::Message() << rows.name << " level " << int(level));
            expectTheTable(
                source,
                [&](uint8_t* d, const uint8_t* s, int count) { rows.blend(d, s, count, level); },
                [&](uint8_t* d, const uint8_t* s, int) { blendPixel(d, s, level); });
        }
    }
}

// One row of 256 x 256 pixels: every colour value meets every mask value, in
// the source (blue) and in the destination (green).
TEST_P(PixelRows, MaskedRowsEqualTheTableForEveryValueAndMask) {
    constexpr int kPixels = 256 * 256;
    std::vector<uint8_t> source(size_t(2 * kPixels) * 3), before(size_t(kPixels) * 3);
    for (int i = 0; i < kPixels; ++i) {
        const uint8_t value = uint8_t(i), mask = uint8_t(i >> 8);
        uint8_t* s = &source[size_t(i) * 3];
        uint8_t* d = &before[size_t(i) * 3];
        s[0] = value, s[1] = uint8_t(value * 7 + mask), s[2] = uint8_t(~value);
        d[0] = uint8_t(mask * 3 + value), d[1] = value, d[2] = uint8_t(value ^ mask);
        source[size_t(kPixels + i) * 3] = mask;
    }
    for (const RowFunctions& rows : kRowFunctions) {
        for (int level : {-1, 0, 1, 100, 254, 255}) {
            std::vector<uint8_t> drawn = before;
            rows.masked(drawn.data(), source.data(), kPixels, kPixels * 3, level >= 0,
                        uint8_t(level));
            for (int i = 0; i < kPixels; ++i) {
                const uint8_t clearBy = uint8_t(255 - (i >> 8));
                const uint8_t opacity = level < 0 ? clearBy : blendTable[clearBy][level];
                for (int k = 0; k < 3; ++k) {
                    const size_t at = size_t(i) * 3 + k;
                    ASSERT_EQ(drawn[at], blended(source[at], before[at], opacity))
                        << rows.name << " pixel " << i << " channel " << k << " level " << level;
                }
            }
        }
    }
}

// Every level over every value of source and destination.
TEST_P(PixelRows, BlendedRowsEqualTheTableForEveryValueAndLevel) {
    constexpr int kPixels = 256;
    std::vector<uint8_t> source(size_t(kPixels) * 3), before(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        source[i] = uint8_t(i / 3 + i % 3 * 85);
        before[i] = uint8_t(255 - i / 3 + i % 3 * 40);
    }
    for (const RowFunctions& rows : kRowFunctions) {
        for (int level = 0; level <= 255; ++level) {
            std::vector<uint8_t> drawn = before;
            rows.blend(drawn.data(), source.data(), kPixels, uint8_t(level));
            for (size_t i = 0; i < drawn.size(); ++i) {
                ASSERT_EQ(drawn[i], blended(source[i], before[i], uint8_t(level)))
                    << rows.name << " byte " << i << " level " << level;
            }
        }
    }
}

// Every mask value at every level: the weighed opacity must be the table's.
TEST_P(PixelRows, MaskedRowsEqualTheTableForEveryMaskAndLevel) {
    constexpr int kPixels = 256;
    std::vector<uint8_t> source(size_t(2 * kPixels) * 3), before(size_t(kPixels) * 3);
    for (int i = 0; i < kPixels; ++i) {
        uint8_t* s = &source[size_t(i) * 3];
        s[0] = uint8_t(i * 13), s[1] = 255, s[2] = uint8_t(~i);
        before[size_t(i) * 3] = uint8_t(i * 7 + 1), before[size_t(i) * 3 + 1] = 0;
        before[size_t(i) * 3 + 2] = 255;
        source[size_t(kPixels + i) * 3] = uint8_t(i);
    }
    for (const RowFunctions& rows : kRowFunctions) {
        for (int level = 0; level <= 255; ++level) {
            std::vector<uint8_t> drawn = before;
            rows.masked(drawn.data(), source.data(), kPixels, kPixels * 3, true, uint8_t(level));
            for (size_t at = 0; at < drawn.size(); ++at) {
                const uint8_t opacity = blendTable[255 - at / 3][level];
                ASSERT_EQ(drawn[at], blended(source[at], before[at], opacity))
                    << rows.name << " byte " << at << " level " << level;
            }
        }
    }
}

// A row's first draw classes its pixels while drawing them: it must draw as
// maskedRow and class as the pixel-at-a-time classes, on the vector path and
// the portable one.
TEST_P(PixelRows, MaskedRowsThatClassDrawAndClassAlike) {
    std::vector<uint8_t> source = sourceRow(2 * kLongest);
    for (int x = 0; x < kLongest; ++x) source[size_t(kLongest + x) * 3] = maskAt(x);
    const int maskOffset = kLongest * 3;
    using Classing = void (*)(uint8_t*, const uint8_t*, int, int, bool, uint8_t, OpacityBits&);
    for (Classing classing : {Classing(maskedRowClassing), Classing(portable::maskedRowClassing)}) {
        for (int level : {-1, 0, 128, 255}) {
            for (int width : widths()) {
                for (int start = 0; start < kMaxStart; ++start) {
                    SCOPED_TRACE(testing::Message()
                                 << "level " << level << " width " << width << " start " << start);
                    const size_t at = size_t(start) * 3;
                    std::vector<uint8_t> drawn = destinationRow(kLongest), expected = drawn;
                    OpacityBits bits, expectedBits;
                    classing(drawn.data() + at, source.data() + at, width, maskOffset, level >= 0,
                             uint8_t(level), bits);
                    portable::maskedRow(expected.data() + at, source.data() + at, width, maskOffset,
                                        level >= 0, uint8_t(level));
                    portable::classifyByMask(expectedBits, source.data() + at + maskOffset, width);
                    ASSERT_EQ(drawn, expected);
                    ASSERT_EQ(bits.count, expectedBits.count);
                    ASSERT_EQ(bits.clear, expectedBits.clear);
                    ASSERT_EQ(bits.opaque, expectedBits.opaque);
                }
            }
        }
    }
}

}  // namespace
}  // namespace velkan
