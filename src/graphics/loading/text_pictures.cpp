/*
 * Builds the picture of a ':s' name in memory, without reading a picture file. The text is drawn
 * once as a mask and once for each colour, through the text window's glyph renderer. Each result
 * is copied into the finished picture, whose size is settled and checked before anything is drawn.
 */
#include "graphics/loading/text_pictures.h"

#include <cstring>
#include <string_view>

#include "engine/error_report.h"
#include "graphics/glyphs/glyph_cell.h"
#include "graphics/graphics_constants.h"
#include "program/engine.h"
#include "resources/resource_constants.h"

namespace velkan {
namespace {

TextPictureFont textWindowFont(const Engine& engine) {
    const TextWindow& window = engine.text.window;
    return {window.fontWidth, window.fontHeight, window.pitchX};
}

constexpr PaletteEntry kBlack = {0, 0, 0, 0};

PaletteEntry colourOf(int32_t rgb) {
    return {uint8_t(rgb & 0xFF), uint8_t((rgb >> 8) & 0xFF), uint8_t((rgb >> 16) & 0xFF), 0};
}

void fill(DibImage& image, PaletteEntry colour) {
    for (int y = 0; y < image.height; ++y) {
        uint8_t* pixel = image.row(y);
        for (int x = 0; x < image.width; ++x, pixel += kBytesPerPixel) {
            pixel[0] = colour.blue;
            pixel[1] = colour.green;
            pixel[2] = colour.red;
        }
    }
}

// Nothing is clipped here: left plus the source's width must stay within the destination's width,
// and the destination needs at least as many rows.
void paste(const DibImage& source, DibImage& destination, int left) {
    const size_t rowBytes = size_t(source.width) * kBytesPerPixel;
    for (int y = 0; y < source.height; ++y) {
        std::memcpy(destination.row(y) + size_t(left) * kBytesPerPixel, source.row(y), rowBytes);
    }
}

// Each character of the text (two bytes; a lone space or tab byte is skipped
// without moving on) drawn from x = 0 on one line, every pitchX, by the text
// window's glyph renderer; characters that would start past the picture's
// right edge are left out.
void drawTextPictureGlyphs(Engine& engine, DibImage& image, std::string_view text,
                           PaletteEntry colour, TextPictureFont font) {
    const int32_t rgb = colour.red << 16 | colour.green << 8 | colour.blue;
    int64_t x = 0;
    for (size_t k = 0; k < text.size();) {
        if (text[k] == ' ' || text[k] == '\t') {
            ++k;
            continue;
        }
        char first = text[k];
        // An odd last byte is paired with a space, so the read never passes the end of the text.
        char second = k + 1 < text.size() ? text[k + 1] : ' ';
        k += 2;
        // Tested on the 64-bit x, before the cast to int below.
        if (x >= image.width) break;
        blendGlyphCell(engine, image, int(x), 0, first, second, rgb);
        x += font.pitchX;
    }
}

}  // namespace

void buildTextPicture(Engine& engine, Picture& picture, const PictureRequest& request) {
    const TextPictureFont font = textWindowFont(engine);
    const int colours = int(request.colours.size());
    // Each byte takes half a font width: 6 bytes at width 24 give half = 72, and two colours make
    // 288. Doubling after the division keeps every cell exactly two halves wide, even when the
    // product is odd.
    const int64_t half = int64_t(request.text.size()) * font.fontWidth / 2;
    const int64_t width = half * colours * 2;
    releaseImage(picture);
    if (width == 0) return;  // no text: nothing to draw
    if (!withinPictureLimits(width, font.fontHeight, kTrueColourBits))
        reportError(engine, kErrorTitle, kLoadFailedMessage);
    createImage(picture, int(width), font.fontHeight);

    DibImage colourCell;
    DibImage maskCell;
    createImage(colourCell, int(half), font.fontHeight);
    createImage(maskCell, int(half), font.fontHeight);
    // White stands for transparent in the mask, so the black glyphs are the part that shows.
    fill(maskCell, {kMaxChannel, kMaxChannel, kMaxChannel, 0});
    drawTextPictureGlyphs(engine, maskCell, request.text, kBlack, font);
    for (int i = 0; i < colours; ++i) {
        drawTextPictureGlyphs(engine, colourCell, request.text, colourOf(request.colours[i]), font);
        // With half = 72, colour 1 lands at x = 144 and its mask at x = 216.
        paste(colourCell, picture, int(i * 2 * half));
        paste(maskCell, picture, int(i * 2 * half + half));
    }
}

}  // namespace velkan
