/*
 * Writes a 24-bit picture to disk through libpng, keeping the code that libpng may jump out of in
 * writeRows, apart from the std::string and the file handling in writePng.
 */
#include "graphics/codecs/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace velkan {
namespace {

void staySilent(png_structp, png_const_charp) {}

// libpng leaves through a jump on errors: only objects without destructors
// may live in this frame.
bool writeRows(std::FILE* file, const DibImage& image) {
    // The null error handler keeps libpng's default one, which jumps to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, staySilent);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Both pointers are set before this point and not changed until they are destroyed, so they
    // still hold their values after a jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Pixels are stored blue first but the header declares RGB; the swap must be set before the
    // first row is written.
    png_set_bgr(png);
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.row(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const DibImage& image, const std::string& path) {
    if (!image.hasImage() || image.bitCount != kTrueColourBits) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = writeRows(file, image);
    // fclose comes first so that the file is closed even when the rows failed; an error while
    // flushing the last bytes also makes the result false.
    return std::fclose(file) == 0 && written;
}

}  // namespace velkan
