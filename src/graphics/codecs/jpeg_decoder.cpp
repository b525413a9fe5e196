#include "graphics/codecs/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "graphics/codecs/file_decoding.h"

namespace velkan {
namespace {

// Enough rows for one call: the library hands out at most a few per call.
constexpr int kRowsPerRead = 16;

// The library reports a fatal error by calling error_exit, which must not
// return: it jumps back into loadJpegMemory. Warnings are not shown.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

[[noreturn]] void escapeFromLibrary(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

void staySilent(j_common_ptr) {}

void fillGreyPalette(DibImage& image) {
    for (int i = 0; i < kPaletteSize; ++i)
        image.palette[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
}

// Scanlines come top first; the picture keeps its rows bottom-up.
void readRows(jpeg_decompress_struct& decoder, DibImage& image) {
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW rows[kRowsPerRead];
        int first = int(decoder.output_scanline);
        int count = std::min(kRowsPerRead, image.height - first);
        for (int i = 0; i < count; ++i) rows[i] = image.row(first + i);
        jpeg_read_scanlines(&decoder, rows, JDIMENSION(count));
    }
}

// Ink becomes light: cyan takes red, magenta green, yellow blue, and black
// all three. Adobe's files store every ink inverted.
void readCmykRows(jpeg_decompress_struct& decoder, DibImage& image) {
    constexpr int kFull = 255;
    const int width = int(decoder.output_width);
    JSAMPARRAY row = (*decoder.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decoder),
                                                  JPOOL_IMAGE, JDIMENSION(width * 4), 1);
    const bool inverted = decoder.saw_Adobe_marker;
    while (decoder.output_scanline < decoder.output_height) {
        uint8_t* out = image.row(int(decoder.output_scanline));
        jpeg_read_scanlines(&decoder, row, 1);
        for (int x = 0; x < width; ++x) {
            const uint8_t* ink = row[0] + x * 4;
            auto light = [&](int k) {
                int c = inverted ? ink[k] : kFull - ink[k];
                int black = inverted ? ink[3] : kFull - ink[3];
                return uint8_t(c * black / kFull);
            };
            out[x * 3] = light(2);
            out[x * 3 + 1] = light(1);
            out[x * 3 + 2] = light(0);
        }
    }
}

}  // namespace

// Only objects without destructors live in this frame: the library's error
// jump may leave it from any call below.
bool loadJpegMemory(DibImage& image, std::span<const uint8_t> bytes) {
    releaseImage(image);
    if (bytes.empty()) return false;
    jpeg_decompress_struct decoder;
    JpegErrors errors;
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = escapeFromLibrary;
    errors.manager.output_message = staySilent;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&decoder);
        releaseImage(image);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&decoder, TRUE);
    const bool grey = decoder.jpeg_color_space == JCS_GRAYSCALE;
    if (!withinPictureLimits(decoder.image_width, decoder.image_height,
                             grey ? kPaletteBits : kTrueColourBits)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    const bool inks = decoder.jpeg_color_space == JCS_CMYK || decoder.jpeg_color_space == JCS_YCCK;
    decoder.out_color_space = grey ? JCS_GRAYSCALE : inks ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&decoder);
    createImage(image, int(decoder.output_width), int(decoder.output_height),
                grey ? kPaletteBits : kTrueColourBits);
    if (grey) fillGreyPalette(image);
    if (inks) {
        readCmykRows(decoder, image);
    } else {
        readRows(decoder, image);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return true;
}

bool loadJpegFile(DibImage& image, const std::string& path) {
    return decodeFileAt(image, path, loadJpegMemory);
}

}  // namespace velkan
