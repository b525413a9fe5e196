/*
 * Checks decodeLzss and encodeLzss against hand-written token lists, a plain reference decoder and
 * round trips. Token lists become bytes through lzssStream, are decoded into a buffer of a chosen
 * capacity, and the bytes and mostly also the overflow flag are compared. Random data comes from
 * fixed seeds, so a failing round comes back on every run. The round trips use both decoders,
 * because the plain one can fill the unwritten window with other bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "archive_builder.h"
#include "lzss_encoder.h"
#include "lzss_reference.h"
#include "resources/lzss.h"

namespace velkan::test {
namespace {

std::vector<uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Decodes into a buffer of `capacity` bytes; the bytes written as text.
std::string decode(const std::string& stream, size_t capacity, bool* overflowed = nullptr) {
    std::vector<uint8_t> out(capacity);
    auto in = bytesOf(stream);
    LzssResult result = decodeLzss(in, out);
    if (overflowed) *overflowed = result.overflowed;
    return std::string(out.begin(), out.begin() + result.written);
}

struct StreamCase {
    const char* what;
    std::vector<LzssToken> tokens;
    std::string expected;
};

TEST(Lzss, DecodesTheFormatsTokens) {
    std::vector<LzssToken> fillToTheRingsEnd;
    for (char c = 'a'; c <= 'q'; ++c) fillToTheRingsEnd.push_back(literal(c));  // positions 239-255
    // The 17 letters use up the ring's last positions, so R and S land at 0 and 1, and copy(255,
    // 3) reads q, R and S.
    auto then = [&](std::vector<LzssToken> more) {
        auto all = fillToTheRingsEnd;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const StreamCase cases[] = {
        {"one literal; the padding bits give nothing", {literal(0x41)}, "A"},
        {"position 0, n = 0, at the start: two spaces", {copy(0, 2)}, "  "},
        {"the longest copy", {copy(10, 17)}, std::string(17, ' ')},
        {"a copy overlaps the bytes it writes", {literal('x'), copy(239, 5)}, "xxxxxx"},
        {"a two-byte pattern repeats",
         {literal('a'), literal('b'), copy(239, 7)},
         "abababab"
         "a"},
        {"a copy over position 255 goes on at 0", then({literal('R'), literal('S'), copy(255, 3)}),
         "abcdefghijklmnopqRSqRS"},
        {"the initial spaces meet written bytes", {literal('z'), copy(237, 4)}, "z  z "},
    };
    // In the last case z sits at 239; the copy reads two initial spaces from 237, then z, then
    // position 240, which the copy itself filled with a space.
    for (const auto& c : cases) {
        EXPECT_EQ(decode(lzssStream(c.tokens), 100), c.expected) << c.what;
    }
}

TEST(Lzss, StreamEndsWithItsInput) {
    // A copy token needs 13 bits: a single byte cannot hold one.
    EXPECT_EQ(decode(lzssStream({copy(3, 5)}).substr(0, 1), 100), "");
    EXPECT_EQ(decode("", 100), "");
    // A literal whose byte is cut off by the end is dropped too.
    EXPECT_EQ(decode(lzssStream({literal('a'), literal('b')}).substr(0, 2), 100), "a");
}

TEST(Lzss, NeverWritesPastTheOutput) {
    // The stream gives 1 + 17 + 1 = 19 bytes: a capacity of 10 ends inside the copy, and 19 is an
    // exact fit, which must not count as overflow.
    std::string stream = lzssStream({literal('a'), copy(239, 17), literal('b')});
    bool overflowed = false;
    EXPECT_EQ(decode(stream, 10, &overflowed), std::string(10, 'a'));
    EXPECT_TRUE(overflowed);
    EXPECT_EQ(decode(stream, 19, &overflowed), std::string(18, 'a') + "b");
    EXPECT_FALSE(overflowed);
    EXPECT_EQ(decode(stream, 0, &overflowed), "");
    EXPECT_TRUE(overflowed);
}

// Any bytes are a stream; the fast paths must agree with the plain decoder
// at every length, capacity and distance.
TEST(Lzss, AgreesWithThePlainDecoderOnRandomStreams) {
    std::mt19937 random(4);
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> stream(random() % 3000);
        // Mostly copies, so that the window is exercised at every distance.
        bool copies = round % 2 == 0;
        // Tokens take 9 or 13 bits, so each one moves the flag by one place modulo four. The mask
        // 0x77 clears every fourth bit, which makes the first, fifth and ninth flags zero and
        // gives about five copies in eight tokens.
        for (auto& byte : stream) byte = uint8_t(random() & (copies ? 0x77 : 0xFF));
        // At most 2999 bytes hold 1845 full copies, or 31365 bytes of output, so 40000 always
        // suffices; every third round takes a smaller capacity that may overflow.
        size_t capacity = round % 3 == 0 ? random() % 5000 : 40000;
        std::vector<uint8_t> out(capacity);
        LzssResult result = decodeLzss(stream, out);
        ReferenceDecoding expected = referenceDecodeLzss(stream, capacity);
        ASSERT_EQ(result.written, expected.bytes.size()) << "round " << round;
        ASSERT_EQ(result.overflowed, expected.overflowed) << "round " << round;
        ASSERT_TRUE(std::equal(expected.bytes.begin(), expected.bytes.end(), out.begin()))
            << "round " << round;
    }
}

TEST(Lzss, OutputBoundHoldsForTheDensestStream) {
    // Copies of 17 bytes in 13 bits give the most output per bit: 800 of them fill 1300 bytes and
    // decode to 13600.
    std::vector<LzssToken> copies(800, copy(0, 17));
    auto stream = bytesOf(lzssStream(copies));
    std::vector<uint8_t> out(lzssOutputBound(stream.size()));
    LzssResult result = decodeLzss(stream, out);
    EXPECT_FALSE(result.overflowed);
    EXPECT_EQ(result.written, 800u * 17);
}

// The encoder's streams decode to exactly their data, even where the window's
// undefined bytes hold something other than spaces.
TEST(LzssEncoder, RoundTripsExactly) {
    std::mt19937 random(9);
    std::string noise(20000, '\0');
    for (char& c : noise) c = char(random());
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "「こんにちは」と彼女は言った。" + std::to_string(i) + "\r\n";
    std::string pixels;
    for (int i = 0; i < 30000; ++i)
        pixels += std::string{char(i / 700), char(0x80), char(i / 2000)};
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"spaces like the initial window", std::string(600, ' ')},
        {"a long run", std::string(5000, '\xAA')},
        {"noise", noise},
        {"text", text},
        {"three-byte pixels", pixels},
        {"short periods", "abcabcabcabdabdabd" + std::string(100, 'q') + "xyxyxyxyzz"},
    };
    for (const auto& [what, data] : cases) {
        auto bytes = bytesOf(data);
        std::vector<uint8_t> stream = encodeLzss(bytes);
        std::vector<uint8_t> out(bytes.size());
        LzssResult result = decodeLzss(stream, out);
        EXPECT_FALSE(result.overflowed) << what;
        EXPECT_EQ(result.written, bytes.size()) << what;
        EXPECT_EQ(out, bytes) << what;
        // One byte of spare capacity lets a surplus byte show up, and the 0xEE fill exposes a copy
        // from positions 239-255 before they are written.
        EXPECT_EQ(referenceDecodeLzss(stream, bytes.size() + 1, 0xEE).bytes, bytes) << what;
    }
}

}  // namespace
}  // namespace velkan::test
