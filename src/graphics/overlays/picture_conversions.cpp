/*
 * Script tools that turn pictures into BMP files. One pair joins a picture drawn on black and its
 * computed mask into a single alpha picture, trimmed of transparent edges; the second source is
 * the same picture on white, or plain white when there is none. The other tool cuts a loaded
 * picture into a grid of equal pieces, one file each.
 */
#include "graphics/overlays/picture_conversions.h"

#include <algorithm>
#include <cstring>

#include "engine/error_report.h"
#include "engine/output_files.h"
#include "engine/readers.h"
#include "engine/text_format.h"
#include "graphics/codecs/bmp_reader.h"
#include "graphics/codecs/bmp_writer.h"
#include "graphics/loading/picture_loader.h"
#include "graphics/pixels/draw_picture.h"
#include "graphics/scene/composition.h"
#include "platform/game_files.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr uint8_t kTransparentMask = 255;

// makeMask walks both images with one size and three bytes a pixel, so it must not run unless this
// holds.
bool sameSizeTrueColour(const DibImage& a, const DibImage& b) {
    return a.hasImage() && b.hasImage() && a.bitCount == kTrueColourBits &&
           b.bitCount == kTrueColourBits && a.width == b.width && a.height == b.height;
}

// Turns M, the picture drawn on white, into the mask against B, drawn on
// black: what shows the same on both is opaque.
void makeMask(const DibImage& onBlack, DibImage& onWhite) {
    for (int y = 0; y < onWhite.height; ++y) {
        const uint8_t* b = onBlack.row(y);
        uint8_t* m = onWhite.row(y);
        for (int x = 0; x < onWhite.width; ++x, b += kBytesPerPixel, m += kBytesPerPixel) {
            const bool same = std::equal(b, b + kBytesPerPixel, m);
            // On white, a pixel gains 255 times its transparency over the same pixel on black.
            // Black 100,100,100 against white 155,155,155 gives (465 - 300) / 3 = 55, mostly
            // opaque; 0 against 255 gives 255, fully transparent. The difference is taken before
            // the fill overwrites m.
            const int difference = (m[0] + m[1] + m[2]) - (b[0] + b[1] + b[2]);
            std::fill(m, m + kBytesPerPixel, same ? uint8_t(0) : uint8_t(difference / 3));
        }
    }
}

// One byte a pixel is enough, since makeMask writes the same value to all three.
bool columnTransparent(const DibImage& mask, int x) {
    for (int y = 0; y < mask.height; ++y) {
        if (mask.row(y)[x * kBytesPerPixel] != kTransparentMask) return false;
    }
    return true;
}

bool rowTransparent(const DibImage& mask, int y) {
    for (int x = 0; x < mask.width; ++x) {
        if (mask.row(y)[x * kBytesPerPixel] != kTransparentMask) return false;
    }
    return true;
}

// The destination's height sets how many rows are copied, so the source must have that many from
// fromY down.
void copyRegion(const DibImage& from, int fromX, int fromY, DibImage& to, int toX, int width) {
    for (int y = 0; y < to.height; ++y) {
        std::memcpy(to.row(y) + toX * kBytesPerPixel, from.row(fromY + y) + fromX * kBytesPerPixel,
                    size_t(width) * kBytesPerPixel);
    }
}

// The picture and its mask side by side, without the fully transparent
// column pairs at the edges and rows at the top.
DibImage trimmedAlphaPicture(const DibImage& picture, const DibImage& mask) {
    int pairs = 0;
    // A column goes only together with its mirror image, which keeps the picture centred: 10 wide
    // with 2 clear columns on the left and 3 on the right loses 2 from each side, and the joined
    // picture is 2 x 6 = 12 wide.
    while (pairs < mask.width / 2 && columnTransparent(mask, pairs) &&
           columnTransparent(mask, mask.width - 1 - pairs)) {
        ++pairs;
    }
    int rows = 0;
    while (rows < mask.height && rowTransparent(mask, rows)) ++rows;
    const int width = mask.width - 2 * pairs;
    DibImage joined;
    createImage(joined, 2 * width, mask.height - rows);
    copyRegion(picture, pairs, rows, joined, 0, width);
    copyRegion(mask, pairs, rows, joined, width, width);
    return joined;
}

void loadLooseBmp(Engine& engine, DibImage& image, const std::string& name) {
    // A missing file leaves the image as it was, empty here, and the caller's size check then
    // stops the conversion.
    if (auto bytes = engine.gameDir.read(name)) loadBmpMemory(image, *bytes);
}

// A missing or unmatched source writes nothing: the tools report nothing.
void convertToAlpha(Engine& engine, bool fromWhite) {
    const std::string name = readString(engine);
    DibImage onBlack;
    DibImage mask;
    loadLooseBmp(engine, onBlack, name + "_b.bmp");
    if (fromWhite) {
        loadLooseBmp(engine, mask, name + "_w.bmp");
    } else if (onBlack.hasImage()) {
        createImage(mask, onBlack.width, onBlack.height);
        // Against plain white the mask is 255 less the pixel's average: 30,60,90 gives (765 - 180)
        // / 3 = 195. Black becomes transparent and white opaque.
        std::fill(mask.bits.begin(), mask.bits.end(), uint8_t(kMaxChannel));
    }
    if (!sameSizeTrueColour(onBlack, mask)) return;
    makeMask(onBlack, mask);
    // A failed write shows as a missing file.
    engine.gameDir.createDirectory("out");
    writeOutputFile(engine, "out\\" + name + ".bmp",
                    bmpFileBytes(trimmedAlphaPicture(onBlack, mask)));
}

}  // namespace

void commandBw2a(Engine& engine) {
    convertToAlpha(engine, true);
}

void commandBw2a2(Engine& engine) {
    convertToAlpha(engine, false);
}

void commandBmpcut(Engine& engine) {
    const std::string pictureName = readString(engine);
    Picture source;
    loadPicture(engine, source, pictureName);
    const int32_t columns = readNumberAfterComma(engine);
    const int32_t rows = readNumberAfterComma(engine);
    // Both numbers divide below, so zero has to be stopped here.
    if (columns < 1 || rows < 1) {
        reportError(engine, "エラー", "bmpcutの列数と行数は1以上です。");
    }
    // Measured before the drawing fields are reset below, while the tags' settings still hold. The
    // division drops the remainder: 100 wide in 3 columns gives pieces of 33, and the last pixel
    // column is in none of them.
    const int pieceWidth = cellWidthAsDrawn(source) / columns;
    const int pieceHeight = source.height / rows;
    // Pieces are plain copies, whatever the tags said about drawing.
    source.transMode = kTransOpaque;
    source.alphaLevel = kNoAlphaLevel;
    source.cell = 0;
    source.cellCount = 1;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            Picture piece;
            createImage(piece, pieceWidth, pieceHeight);
            // The source is shifted left and up so that the wanted part falls on the piece's
            // corner: with pieces of 33 x 20, column 2 of row 1 draws it at -66, -20.
            drawPicture(engine, source, piece, std::nullopt, -i * pieceWidth, -j * pieceHeight);
            // The column comes before the row in the file name, so that piece ends in "21.bmp".
            writeOutputFile(engine, formatText("_%s%d%d.bmp", pictureName.c_str(), i, j),
                            bmpFileBytes(piece));
        }
    }
}

}  // namespace velkan
