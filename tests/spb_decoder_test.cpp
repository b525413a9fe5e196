#include <gtest/gtest.h>

#include "graphics/codecs/spb_decoder.h"
#include "picture_fixtures.h"

namespace velkan::test {
namespace {

// Group codes: 0 keeps the value, 1..6 read deltas of n + 2 bits (6: whole
// 8-bit values), 7 then a bit b reads deltas of 1 + b bits.
constexpr uint32_t kKeep = 0, kThreeBits = 1, kLiteral = 6, kShort = 7;

struct SpbStream {
    BitWriter bits;
    SpbStream(int width, int height) {
        bits.put(uint32_t(width), 16);
        bits.put(uint32_t(height), 16);
    }
    SpbStream& first(uint32_t value) { return put(value, 8); }
    SpbStream& group(uint32_t code) { return put(code, 3); }
    SpbStream& put(uint32_t value, int count) {
        bits.put(value, count);
        return *this;
    }
    std::vector<uint8_t> bytes() const { return bits.bytes(); }
};

// 2 x 2: the first pixel, then (1,0), (1,1), (0,1) in one group of four whose
// fourth delta is read but stored nowhere. No plane starts on a byte boundary.
SpbStream twoByTwo(bool withLastDelta = true) {
    SpbStream s(2, 2);
    s.first(100).group(kLiteral).put(11, 8).put(12, 8).put(13, 8).put(99, 8);      // blue
    s.first(200).group(kShort).put(0, 1).put(1, 1).put(0, 1).put(1, 1).put(1, 1);  // green: 1-bit
    s.first(50).group(kThreeBits).put(3, 3).put(4, 3).put(7, 3);  // red: +2, -2, +4
    if (withLastDelta) s.put(2, 3);
    return s;
}

TEST(SpbDecoder, DecodesPlanesInSerpentineOrderWithOddAndEvenDeltas) {
    for (bool withLastDelta : {true, false}) {
        Picture picture;
        ASSERT_TRUE(decodeSpb(picture, twoByTwo(withLastDelta).bytes())) << withLastDelta;
        EXPECT_EQ(picture.bitCount, 24);
        EXPECT_EQ(pixelAt(picture, 0, 0), (Bgr{100, 200, 50}));
        EXPECT_EQ(pixelAt(picture, 1, 0), (Bgr{11, 201, 52}));
        EXPECT_EQ(pixelAt(picture, 1, 1), (Bgr{12, 201, 50}));
        EXPECT_EQ(pixelAt(picture, 0, 1), (Bgr{13, 202, 54}));
    }
}

TEST(SpbDecoder, GroupsRunOnIntoTheNextRowAndValuesWrap) {
    // 3 x 2: visits (1,0) (2,0) | (2,1) (1,1) (0,1), the last group holding
    // one stored pixel and three unstored ones.
    SpbStream s(3, 2);
    s.first(1).group(kLiteral).put(2, 8).put(3, 8).put(4, 8).put(5, 8);
    s.group(kLiteral).put(6, 8).put(0, 8).put(0, 8).put(0, 8);
    s.first(0).group(kThreeBits).put(6, 3).put(0, 3).put(1, 3).put(0, 3);  // -3: 253, 253, 254
    s.group(kKeep);
    s.first(9).group(kKeep).group(kKeep);
    Picture picture;
    ASSERT_TRUE(decodeSpb(picture, s.bytes()));
    EXPECT_EQ(pixelAt(picture, 0, 0), (Bgr{1, 0, 9}));
    EXPECT_EQ(pixelAt(picture, 1, 0), (Bgr{2, 253, 9}));
    EXPECT_EQ(pixelAt(picture, 2, 0), (Bgr{3, 253, 9}));
    EXPECT_EQ(pixelAt(picture, 2, 1), (Bgr{4, 254, 9}));
    EXPECT_EQ(pixelAt(picture, 1, 1), (Bgr{5, 254, 9}));
    EXPECT_EQ(pixelAt(picture, 0, 1), (Bgr{6, 254, 9}));
}

TEST(SpbDecoder, StreamsThatEndTooSoonDoNotLoad) {
    std::vector<uint8_t> whole = twoByTwo().bytes();  // 15 bytes
    auto cut = [&](size_t size) {
        return std::vector<uint8_t>(whole.begin(), whole.begin() + size);
    };
    SpbStream huge(65535, 65535);
    huge.first(0).group(kKeep);
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
    } cases[] = {
        {"empty", {}},
        {"half a header", cut(3)},
        {"header only", cut(4)},
        {"in the first plane", cut(8)},
        {"before the last stored value", cut(13)},
        {"zero width", SpbStream(0, 5).first(1).bytes()},
        {"zero height", SpbStream(5, 0).first(1).bytes()},
        {"a huge picture in a few bytes", huge.bytes()},
    };
    for (const Case& c : cases) {
        Picture picture;
        ASSERT_TRUE(decodeSpb(picture, whole));
        EXPECT_FALSE(decodeSpb(picture, c.stream)) << c.what;
        EXPECT_FALSE(picture.hasImage()) << c.what;
    }
}

}  // namespace
}  // namespace velkan::test
