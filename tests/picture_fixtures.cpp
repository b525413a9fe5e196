/*
 * Builds pictures and encoded picture files in memory for the tests, and reads PNG and PPM files
 * back into plain RGB bytes. Pixels given as rows of Bgr become a picture through pictureOf;
 * bmpFileOf and spbFileOf turn that into file bytes, and asString makes those bytes a string that
 * can be written to disk. Pixel access goes through image rows counted from the top, at three
 * bytes per pixel, so these helpers fit 24-bit pictures. The PNG, PPM and raw file readers throw
 * std::runtime_error when a file cannot be used.
 */
#include "picture_fixtures.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace velkan::test {
namespace {

// Lowest byte first; bytes beyond the count are dropped. 2835 (0x0B13) in 4 bytes gives 13 0B 00
// 00. The count may be at most 4, since a shift by 32 is undefined.
void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

// Neither coordinate is checked, and the factor 3 holds for 24-bit rows only. On a palette picture
// this would read the indices of neighbouring pixels.
Bgr pixelAt(const DibImage& image, int x, int y) {
    const uint8_t* p = image.row(y) + x * 3;
    return {p[0], p[1], p[2]};
}

void setPixel(DibImage& image, int x, int y, Bgr colour) {
    uint8_t* p = image.row(y) + x * 3;
    p[0] = colour[0];
    p[1] = colour[1];
    p[2] = colour[2];
}

Picture pictureOf(const std::vector<std::vector<Bgr>>& rows) {
    Picture picture;
    // The first row sets the width, so there must be at least one row, and no later row may be
    // longer than the first.
    createImage(picture, int(rows[0].size()), int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) setPixel(picture, int(x), int(y), rows[y][x]);
    }
    return picture;
}

std::vector<uint8_t> bmpFile(const BmpParts& parts, const BmpHeaderParts& layout) {
    // The info header is built apart from the file header, because the row offset written in the
    // file header depends on its final length.
    std::vector<uint8_t> header;
    putLittleEndian(header, layout.headerSize, 4);
    if (layout.headerSize == 12) {
        putLittleEndian(header, uint32_t(parts.width), 2);
        putLittleEndian(header, uint32_t(parts.height), 2);
        putLittleEndian(header, 1, 2);
        putLittleEndian(header, parts.bitCount, 2);
    } else {
        // The cast keeps the bit pattern, so a negative side is written as its two's complement
        // value.
        putLittleEndian(header, uint32_t(parts.width), 4);
        putLittleEndian(header, uint32_t(parts.height), 4);
        putLittleEndian(header, 1, 2);
        putLittleEndian(header, parts.bitCount, 2);
        putLittleEndian(header, parts.compression, 4);
        putLittleEndian(header, uint32_t(parts.pixels.size()), 4);
        putLittleEndian(header, 2835, 4);
        putLittleEndian(header, 2835, 4);
        putLittleEndian(header, parts.coloursUsed, 4);
        putLittleEndian(header, 0, 4);
        for (uint32_t mask : layout.masks) putLittleEndian(header, mask, 4);
        // This pads but never cuts. With a header size of 40 and three masks the header takes 52
        // bytes while its size field still says 40.
        if (header.size() < layout.headerSize) header.resize(layout.headerSize, 0);
    }
    // Counts what is really written: 14 + 40 = 54 for a plain 24-bit file, or 14 + 40 + 1024 =
    // 1078 with 256 palette entries of 4 bytes.
    const uint32_t rowsAt = uint32_t(14 + header.size() + parts.palette.size() + layout.gap);
    std::vector<uint8_t> out = {'B', 'M'};
    putLittleEndian(out, uint32_t(rowsAt + parts.pixels.size()), 4);
    putLittleEndian(out, 0, 4);
    // An explicit offset changes this field alone; the rows stay at rowsAt. A test can thus make a
    // header that disagrees with the file.
    putLittleEndian(out, layout.pixelOffset.value_or(rowsAt), 4);
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), parts.palette.begin(), parts.palette.end());
    out.resize(out.size() + layout.gap, 0);
    out.insert(out.end(), parts.pixels.begin(), parts.pixels.end());
    return out;
}

std::vector<uint8_t> bmpFileOf(const DibImage& image) {
    // The image's own buffer is already bottom row first and padded, so it is used as it stands.
    return bmpFile({image.width, image.height, 24, 0, 0, {}, image.bits});
}

void BitWriter::put(uint32_t value, int bits) {
    // Starts from the highest of the requested bits, so put(6, 3) appends 1, 1, 0. Higher bits of
    // the value are ignored.
    for (int i = bits - 1; i >= 0; --i) bits_.push_back((value >> i) & 1);
}

std::vector<uint8_t> BitWriter::bytes() const {
    // Rounds up to whole bytes and leaves the unused low bits of the last one zero: 11 bits make 2
    // bytes.
    std::vector<uint8_t> out((bits_.size() + 7) / 8, 0);
    for (size_t i = 0; i < bits_.size(); ++i) {
        if (bits_[i]) out[i / 8] |= uint8_t(0x80 >> (i % 8));
    }
    return out;
}

std::vector<uint8_t> spbFileOf(const DibImage& image) {
    constexpr uint32_t kWholeValues = 6;  // m = 8: each pixel's value in 8 bits
    constexpr int kGroup = 4;
    BitWriter writer;
    writer.put(uint32_t(image.width), 16);
    writer.put(uint32_t(image.height), 16);
    const int count = image.width * image.height;
    // The colour planes follow one another: all of blue, then green, then red. For 3 x 2 pixels,
    // each plane has one single value and two groups of four, 8 + 2 * (3 + 32) = 78 bits.
    for (int plane = 0; plane < 3; ++plane) {
        // Serpentine: even rows left to right, odd rows right to left.
        auto value = [&](int i) {
            // Fills up the last group: with 6 pixels, the group from 5 asks for 6, 7 and 8 as
            // well. It also returns before the divisions below when the image is empty.
            if (i >= count) return uint8_t(0);
            int y = i / image.width;
            // At width 3, index 3 is the right end of row 1 (x = 2) and index 5 its left end (x =
            // 0).
            int x = y % 2 ? image.width - 1 - i % image.width : i % image.width;
            return pixelAt(image, x, y)[size_t(plane)];
        };
        writer.put(value(0), 8);
        for (int i = 1; i < count; i += kGroup) {
            writer.put(kWholeValues, 3);
            for (int k = 0; k < kGroup; ++k) writer.put(value(i + k), 8);
        }
    }
    return writer.bytes();
}

std::vector<uint8_t> encodeJpeg(int width, int height, int components,
                                const std::vector<uint8_t>& pixels, int quality) {
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error.
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    // A null buffer makes the library allocate one with malloc, which the caller owns. That is why
    // it is released with std::free, after its bytes are copied.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &buffer, &size);
    encoder.image_width = JDIMENSION(width);
    encoder.image_height = JDIMENSION(height);
    encoder.input_components = components;
    // Must be set before jpeg_set_defaults, which chooses the file's colour space from it.
    encoder.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    while (encoder.next_scanline < encoder.image_height) {
        // The library takes non-const rows but only reads them. Each call moves next_scanline on,
        // which ends the loop.
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data()) +
                       size_t(encoder.next_scanline) * size_t(width * components);
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

RgbImage readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error("not a PNG: " + path);
    }
    // The format must be set between the two read calls: it selects the conversion to 8-bit RGB,
    // and PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGB;
    RgbImage result{int(image.width), int(image.height), {}};
    result.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr)) {
        throw std::runtime_error("broken PNG: " + path);
    }
    return result;
}

RgbImage readPpm(const std::string& path) {
    std::vector<uint8_t> bytes = readFileBytes(path);
    std::string text(bytes.begin(), bytes.end());
    std::istringstream header(text);
    std::string magic;
    int maximum = 0;
    RgbImage result;
    // Comment lines are not supported: a "#" makes the extraction fail, the maximum stays 0 and
    // the check below throws.
    header >> magic >> result.width >> result.height >> maximum;
    if (magic != "P6" || maximum != 255) throw std::runtime_error("not an 8-bit P6 PPM: " + path);
    // Skips exactly one byte, not all white space, because the first pixel bytes may have
    // white-space values themselves.
    const size_t start = size_t(header.tellg()) + 1;  // one white-space byte ends the header
    const size_t size = size_t(result.width) * size_t(result.height) * 3;
    if (bytes.size() < start + size) throw std::runtime_error("short PPM: " + path);
    result.rgb.assign(bytes.begin() + ptrdiff_t(start), bytes.begin() + ptrdiff_t(start + size));
    return result;
}

std::vector<uint8_t> rgbOf(const DibImage& image) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Bgr bgr = pixelAt(image, x, y);
            // Turns the byte order round and leaves out the row padding, so the result can be
            // compared with RgbImage::rgb.
            rgb.insert(rgb.end(), {bgr[2], bgr[1], bgr[0]});
        }
    }
    return rgb;
}

std::vector<uint8_t> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string asString(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace velkan::test
