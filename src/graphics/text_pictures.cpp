#include "graphics/text_pictures.h"

#include <cstring>
#include <string_view>

#include "engine/error_report.h"
#include "graphics/graphics_constants.h"
#include "resources/resource_constants.h"

namespace velkan {
namespace {

// The cell a new game's text window has; the text window's current settings
// take its place once it keeps them.
constexpr TextPictureFont kNewGameTextFont = {26, 26, 26};

TextPictureFont textWindowFont(const Engine&) {
    return kNewGameTextFont;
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

void paste(const DibImage& source, DibImage& destination, int left) {
    const size_t rowBytes = size_t(source.width) * kBytesPerPixel;
    for (int y = 0; y < source.height; ++y) {
        std::memcpy(destination.row(y) + size_t(left) * kBytesPerPixel, source.row(y), rowBytes);
    }
}

// The glyph step: each character of the text (two bytes; a lone space or
// tab byte is skipped without moving on) drawn in `colour` from x = 0 on one
// line, every pitchX, by the text window's cell drawing (its glyph renderer
// and 3 x 3 filter), blended with its coverage; characters that would start
// past the cell's right edge are left out. The text window's cell drawing
// does not exist yet, so cells keep their background until it does.
void drawTextPictureGlyphs(Engine&, DibImage&, std::string_view, PaletteEntry, TextPictureFont) {}

}  // namespace

void buildTextPicture(Engine& engine, Picture& picture, const PictureRequest& request) {
    const TextPictureFont font = textWindowFont(engine);
    const int colours = int(request.colours.size());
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
    fill(maskCell, {kMaxChannel, kMaxChannel, kMaxChannel, 0});
    drawTextPictureGlyphs(engine, maskCell, request.text, kBlack, font);
    for (int i = 0; i < colours; ++i) {
        drawTextPictureGlyphs(engine, colourCell, request.text, colourOf(request.colours[i]), font);
        paste(colourCell, picture, int(i * 2 * half));
        paste(maskCell, picture, int(i * 2 * half + half));
    }
}

}  // namespace velkan
