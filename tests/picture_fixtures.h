#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/picture.h"

namespace velkan::test {

using Bgr = std::array<uint8_t, 3>;  // blue, green, red

Bgr pixelAt(const DibImage& image, int x, int y);
void setPixel(DibImage& image, int x, int y, Bgr colour);
// A 24-bit picture whose pixels are given row by row from the top.
Picture pictureOf(const std::vector<std::vector<Bgr>>& rows);

// The parts of a BMP file; rows are given as stored (bottom row first, padded).
struct BmpParts {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    std::vector<uint8_t> palette;  // 4 bytes per entry (3 after a core header)
    std::vector<uint8_t> pixels;
};
// How the headers of a BMP file are laid out.
struct BmpHeaderParts {
    // 12 makes a core header of 16-bit sides; a longer one is padded with zeros.
    uint32_t headerSize = 40;
    std::vector<uint32_t> masks;          // right after the first 40 header bytes
    size_t gap = 0;                       // zero bytes between the palette and the rows
    std::optional<uint32_t> pixelOffset;  // the file header's field; else where the rows are
};
std::vector<uint8_t> bmpFile(const BmpParts& parts, const BmpHeaderParts& layout = {});
// A 24-bit BMP of a picture.
std::vector<uint8_t> bmpFileOf(const DibImage& image);

// Bits most significant first, as SPB streams are read.
class BitWriter {
public:
    void put(uint32_t value, int bits);
    std::vector<uint8_t> bytes() const;

private:
    std::vector<bool> bits_;
};

// An SPB stream of a 24-bit picture, every value written out in full.
std::vector<uint8_t> spbFileOf(const DibImage& image);

// A JPEG made by the library from rows of 1 (grey), 3 (red, green, blue) or
// 4 (CMYK) components.
std::vector<uint8_t> encodeJpeg(int width, int height, int components,
                                const std::vector<uint8_t>& pixels, int quality = 90);

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // top row first, red, green, blue
};
// A PNG read back with the library, as any viewer would read it.
RgbImage readPng(const std::string& path);
// A binary PPM (P6, 8-bit channels).
RgbImage readPpm(const std::string& path);
// The pixels of a 24-bit picture as red, green, blue, top row first.
std::vector<uint8_t> rgbOf(const DibImage& image);
std::vector<uint8_t> readFileBytes(const std::string& path);

std::string asString(const std::vector<uint8_t>& bytes);

}  // namespace velkan::test
