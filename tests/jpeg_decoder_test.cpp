/*
 * Checks the JPEG loader against libjpeg itself. Test pixels are encoded, then decoded both by the
 * loader and by a plain libjpeg run, and the two results must agree exactly, so the losses of
 * encoding do not matter. The CMYK test has no such reference and compares with written-out
 * colours within a small tolerance. The last tests feed in damaged or foreign bytes to pin down
 * what is refused and what still gives a picture.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <array>

#include "graphics/codecs/jpeg_decoder.h"
#include "graphics/pixels/draw_picture.h"
#include "picture_fixtures.h"
#include "test_support.h"

namespace velkan::test {
namespace {

// In blocks of 8 by 8, 19 by 11 pixels take 3 by 2 blocks, so the last column and the last row of
// blocks are only partly used.
constexpr int kWidth = 19, kHeight = 11;  // not multiples of the block size

// Interleaved samples, top row first. The sum wraps at 256: the last pixel's third component is 18
// * 13 + 10 * 7 + 2 * 60 = 424, stored as 168.
std::vector<uint8_t> gradient(int components) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int k = 0; k < components; ++k) pixels.push_back(uint8_t(x * 13 + y * 7 + k * 60));
        }
    }
    return pixels;
}

// What the library itself decodes, top row first, in its default colours.
std::vector<uint8_t> bareDecode(const std::vector<uint8_t>& jpeg) {
    // The standard error manager ends the process on a fatal error, so only well-formed data may
    // be passed in.
    jpeg_decompress_struct decoder;
    jpeg_error_mgr errors;
    decoder.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&decoder, TRUE);
    jpeg_start_decompress(&decoder);
    // The output size is set by the start call. Rows are packed without padding, 19 * 3 = 57 bytes
    // in colour, and the tests index them that way.
    size_t rowBytes = size_t(decoder.output_width) * decoder.output_components;
    std::vector<uint8_t> out(rowBytes * decoder.output_height);
    // Reading a row advances output_scanline. All rows must be read before jpeg_finish_decompress,
    // which otherwise raises an error.
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = out.data() + decoder.output_scanline * rowBytes;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return out;
}

TEST(JpegDecoder, ColourBecomesTheLibrarysPixelsAsBlueGreenRedRowsBottomUp) {
    std::vector<uint8_t> jpeg = encodeJpeg(kWidth, kHeight, 3, gradient(3));
    std::vector<uint8_t> expected = bareDecode(jpeg);
    Picture picture;
    ASSERT_TRUE(loadJpegMemory(picture, jpeg));
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    EXPECT_EQ(picture.bitCount, 24);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The library gives red, green, blue, so the outer two change places for Bgr.
            const uint8_t* rgb = &expected[(size_t(y) * kWidth + x) * 3];
            ASSERT_EQ(pixelAt(picture, x, y), (Bgr{rgb[2], rgb[1], rgb[0]})) << x << "," << y;
        }
    }
}

TEST(JpegDecoder, GreyscaleBecomesAPalettePictureDrawnThroughItsGreys) {
    std::vector<uint8_t> jpeg = encodeJpeg(kWidth, kHeight, 1, gradient(1));
    std::vector<uint8_t> expected = bareDecode(jpeg);
    GameDir dir;
    dir.write("bg/photo.jpg", asString(jpeg));
    Picture picture;
    // Written as bg/photo.jpg but looked up with a backslash and other capitals, so the
    // directory's name matching is covered too.
    ASSERT_TRUE(loadJpegFile(picture, GameDirectory(dir.path()).find("BG\\Photo.JPG").value()));
    EXPECT_EQ(picture.bitCount, 8);
    ASSERT_EQ(picture.paletteCount, 256);
    EXPECT_EQ(picture.palette[77].blue, 77);
    EXPECT_EQ(picture.palette[77].red, 77);

    TestEngine t;
    Picture screen;
    createImage(screen, kWidth, kHeight);
    drawPicture(*t.engine, picture, screen, std::nullopt, 0, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t grey = expected[size_t(y) * kWidth + x];
            ASSERT_EQ(picture.row(y)[x], grey);
            ASSERT_EQ(pixelAt(screen, x, y), (Bgr{grey, grey, grey})) << x << "," << y;
        }
    }
}

// The width and height of the first frame header, rewritten.
std::vector<uint8_t> withSize(std::vector<uint8_t> jpeg, int width, int height) {
    // In a baseline frame header the marker is followed by two bytes of length and one of
    // precision, so the height starts at offset 5 and the width at 7, high byte first: 65500
    // becomes FF DC. The loop bound keeps offset 8 inside the data. Without an FF C0 pair the
    // bytes come back unchanged.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = uint8_t(height >> 8), jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8), jpeg[i + 8] = uint8_t(width);
            break;
        }
    }
    return jpeg;
}

// A CMYK file made the Adobe way, every ink stored inverted, becomes the
// colours its inks print.
TEST(JpegDecoder, InksBecomeTheColoursTheyPrint) {
    struct Ink {
        std::array<uint8_t, 4> stored;  // cyan, magenta, yellow, black, inverted
        Bgr colour;
    };
    // 255 means no ink. Stored {255, 0, 0, 255} is full magenta and yellow, which prints red, {0,
    // 0, 255} as Bgr; a stored black of 128 alone leaves 255 * 128 / 255 = 128 in each channel.
    const Ink inks[] = {
        {{255, 255, 255, 255}, {255, 255, 255}}, {{255, 0, 0, 255}, {0, 0, 255}},
        {{0, 255, 255, 255}, {255, 255, 0}},     {{255, 255, 255, 0}, {0, 0, 0}},
        {{255, 255, 255, 128}, {128, 128, 128}},
    };
    for (const Ink& ink : inks) {
        std::vector<uint8_t> pixels;
        for (int n = 0; n < kWidth * kHeight; ++n)
            pixels.insert(pixels.end(), ink.stored.begin(), ink.stored.end());
        Picture picture;
        ASSERT_TRUE(loadJpegMemory(picture, encodeJpeg(kWidth, kHeight, 4, pixels, 100)));
        EXPECT_EQ(picture.bitCount, 24);
        // The whole picture has one ink, so its centre is enough; the tolerance of 3 takes up the
        // rounding of lossy coding.
        Bgr got = pixelAt(picture, kWidth / 2, kHeight / 2);
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(got[k], ink.colour[k], 3)
                << int(ink.stored[1]) << "," << int(ink.stored[3]);
        }
    }
}

TEST(JpegDecoder, WhatTheLibraryRefusesDoesNotLoad) {
    std::vector<uint8_t> jpeg = encodeJpeg(kWidth, kHeight, 3, gradient(3));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a JPEG", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0}},
        {"header cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 30)},
        {"a huge frame over a few bytes", withSize(jpeg, 65500, 65500)},
        {"no width", withSize(jpeg, 0, kHeight)},
    };
    for (const Case& c : cases) {
        Picture picture;
        // A good load comes first, so the failed one must also drop the picture already held.
        ASSERT_TRUE(loadJpegMemory(picture, jpeg));
        EXPECT_FALSE(loadJpegMemory(picture, c.bytes)) << c.what;
        EXPECT_FALSE(picture.hasImage()) << c.what;
    }
}

TEST(JpegDecoder, DataEndingEarlyStillGivesTheWholePicture) {
    std::vector<uint8_t> jpeg = encodeJpeg(kWidth, kHeight, 3, gradient(3));
    // The cut has to fall behind the headers, since a header cut short is refused. Only the size
    // is checked, as the lost part has no pixels to compare with.
    jpeg.resize(jpeg.size() * 3 / 4);
    Picture picture;
    ASSERT_TRUE(loadJpegMemory(picture, jpeg));
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);
}

}  // namespace
}  // namespace velkan::test
