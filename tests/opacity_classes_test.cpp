// Pixel classes found 32 pixels at a time must be those found one pixel at
// a time, for every row length around the chunks and every kind of pixel
// near a boundary: keys, colours one bit off the key, masks of 0, 1, 254
// and 255. The stretches read back from the bits must be the pixels'.
#include "graphics/pixels/opacity_classes.h"
#include "every_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velkan {
namespace {

constexpr int kLongest = 200;
constexpr uint32_t kKey = 0x30'20'10;  // blue 0x10, green 0x20, red 0x30

// Pixels whose kind changes at uneven places, seeded so rows differ.
std::vector<uint8_t> pixelRow(int count, int seed) {
    const uint8_t key[3] = {0x10, 0x20, 0x30};
    const uint8_t masks[] = {0, 1, 128, 254, 255};
    std::vector<uint8_t> row(size_t(count) * 3);
    for (int x = 0; x < count; ++x) {
        uint8_t* p = &row[size_t(x) * 3];
        const int kind = (x * 7 + seed) / 5 % 4;
        for (int k = 0; k < 3; ++k) p[k] = key[k];
        if (kind == 1) p[(x + seed) % 3] ^= uint8_t(1 << (x % 8));  // near the key
        if (kind == 2) p[0] = masks[(x + seed) % 5];
        if (kind == 3) p[0] = masks[(x * 3 + seed) % 5], p[1] = uint8_t(x);
    }
    return row;
}

std::vector<Opacity> classesOf(const OpacityBits& bits) {
    std::vector<Opacity> classes;
    for (int x = 0; x < bits.count; ++x) classes.push_back(bits.at(x));
    return classes;
}

// The stretches visited must tile the row, each of one class, each next to
// a different one.
void expectStretchesOf(const OpacityBits& bits, const char* what, int count) {
    int expectedStart = 0;
    bits.forEachStretch([&](int start, int end, Opacity opacity) {
        ASSERT_EQ(start, expectedStart) << what << " " << count;
        ASSERT_EQ(opacity, bits.at(start)) << what << start;
        ASSERT_LT(start, end) << what << " " << count;
        for (int x = start; x < end; ++x) ASSERT_EQ(bits.at(x), bits.at(start)) << what << x;
        if (end < bits.count) {
            ASSERT_NE(bits.at(end), bits.at(start)) << what << end;
        }
        expectedStart = end;
    });
    EXPECT_EQ(expectedStart, count) << what;
}

class OpacityClasses : public OnEveryPath {};
RUN_ON_EVERY_PATH(OpacityClasses);

TEST_P(OpacityClasses, ChunksAgreeWithSinglePixels) {
    for (int count = 0; count <= kLongest; ++count) {
        for (int seed = 0; seed < 3; ++seed) {
            const std::vector<uint8_t> row = pixelRow(count, seed);
            OpacityBits fast, portable;
            classifyByColourKey(fast, row.data(), count, kKey);
            portable::classifyByColourKey(portable, row.data(), count, kKey);
            ASSERT_EQ(classesOf(fast), classesOf(portable)) << "colour key " << count;
            expectStretchesOf(fast, "colour key", count);

            classifyByMask(fast, row.data(), count);
            portable::classifyByMask(portable, row.data(), count);
            ASSERT_EQ(classesOf(fast), classesOf(portable)) << "mask " << count;
            expectStretchesOf(fast, "mask", count);

            classifyByIndexKey(fast, row.data(), count, 0x20);
            portable::classifyByIndexKey(portable, row.data(), count, 0x20);
            ASSERT_EQ(classesOf(fast), classesOf(portable)) << "index key " << count;
            expectStretchesOf(fast, "index key", count);
        }
    }
}

TEST_P(OpacityClasses, PortableClassesFollowThePixels) {
    const uint8_t pixels[] = {0x10, 0x20, 0x30, 0x10, 0x20, 0x31, 255, 0, 0, 0, 9, 9, 7, 7, 7};
    OpacityBits bits;
    portable::classifyByColourKey(bits, pixels, 5, kKey);
    EXPECT_EQ(classesOf(bits),
              (std::vector<Opacity>{Opacity::Clear, Opacity::Opaque, Opacity::Opaque,
                                    Opacity::Opaque, Opacity::Opaque}));
    portable::classifyByMask(bits, pixels, 5);
    EXPECT_EQ(classesOf(bits),
              (std::vector<Opacity>{Opacity::Translucent, Opacity::Translucent, Opacity::Clear,
                                    Opacity::Opaque, Opacity::Translucent}));
    portable::classifyByIndexKey(bits, pixels, 4, 0x10);
    EXPECT_EQ(classesOf(bits), (std::vector<Opacity>{Opacity::Clear, Opacity::Opaque,
                                                     Opacity::Opaque, Opacity::Clear}));
}

}  // namespace
}  // namespace velkan
