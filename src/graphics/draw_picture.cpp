/*
 * Draws one cell of a picture onto a 24-bit image, optionally with a transparent colour key, an
 * opacity level or a per-pixel mask. drawPicture turns away formats it cannot handle, clips each
 * axis on its own and settles one RowStyle before it walks the rows. Masked pictures then go
 * through drawMaskedRow, the others through drawStyledRow, which picks a loop by key and level.
 * Those loops are templates over a pixel source (24-bit or palette) and a put operation (copy or
 * blend), so the two combine freely.
 */
#include "graphics/draw_picture.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/engine.h"
#include "graphics/blend_table.h"

namespace velkan {
namespace {

constexpr int kBytesPerPixel = kTrueColourBits / 8;

// The stretch of one axis that lands inside [low, high].
struct AxisSpan {
    int skip = 0;   // source pixels left out before the first drawn one
    int start = 0;  // first destination coordinate
    int count = 0;
};

// Both bounds are inclusive. Position -5, length 20 and bounds 0 to 639 give skip 5, start 0,
// count 15. The sums are 64-bit so that positions near the int limits do not overflow.
AxisSpan clipAxis(int64_t position, int length, int low, int high) {
    int64_t skip = std::max<int64_t>(0, low - position);
    int64_t start = position + skip;
    int64_t count = std::min<int64_t>(length - skip, int64_t(high) - start + 1);
    // Also reached when the bounds themselves are crossed, as with a clip that misses the
    // destination; callers need only test count.
    if (count <= 0) return {};
    return {int(skip), int(start), int(count)};
}

// Edges are inclusive, hence the - 1 on each size. The result may have right below left, which
// clipAxis turns into a count of 0.
ClipRect effectiveClip(const Engine& engine, const DibImage& destination,
                       std::optional<ClipRect> clip) {
    ClipRect area = clip ? ClipRect{std::max(clip->left, 0), std::max(clip->top, 0), clip->right,
                                    clip->bottom}
                         : ClipRect{0, 0, destination.width - 1, destination.height - 1};
    // The destination bound keeps a careless caller's clip from writing outside it.
    area.right = std::min({area.right, engine.screen.screenWidth - 1, destination.width - 1});
    area.bottom = std::min({area.bottom, engine.screen.screenHeight - 1, destination.height - 1});
    return area;
}

// Blue goes in the low byte and red in the third, in both overloads; they must agree, or an
// explicit key would not match the pixels of a row.
uint32_t packColour(const uint8_t* bgr) {
    return uint32_t(bgr[0]) | uint32_t(bgr[1]) << 8 | uint32_t(bgr[2]) << 16;
}

uint32_t packColour(int32_t red, int32_t green, int32_t blue) {
    return uint32_t(blue) | uint32_t(green) << 8 | uint32_t(red) << 16;
}

// Source pixels of a 24-bit row.
struct TrueColourPixels {
    const uint8_t* row;
    const uint8_t* colour(int i) const { return row + i * kBytesPerPixel; }
    uint32_t key(int i) const { return packColour(colour(i)); }
};

// Source pixels of an 8-bit row, coloured through the palette laid out as
// pixels; keys are palette indices.
struct PalettePixels {
    const uint8_t* row;
    const uint8_t* colours;
    const uint8_t* colour(int i) const { return colours + row[i] * kBytesPerPixel; }
    // Comparing indices rather than colours means that a second palette entry of the same colour
    // as the key is still drawn.
    uint32_t key(int i) const { return row[i]; }
};

struct CopyPixel {
    void operator()(uint8_t* d, const uint8_t* s) const {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    }
};

// D = T[S][o] + T[D][255 - o] per channel.
struct BlendPixel {
    // The opacity must lie in 0 to kMaxChannel, since it and its complement each select a table
    // row. Choosing the rows here leaves two lookups and one addition per channel.
    explicit BlendPixel(int opacity)
        : sourceWeight(blendTable[opacity].data()),
          destinationWeight(blendTable[kMaxChannel - opacity].data()) {}
    void operator()(uint8_t* d, const uint8_t* s) const {
        d[0] = uint8_t(sourceWeight[s[0]] + destinationWeight[d[0]]);
        d[1] = uint8_t(sourceWeight[s[1]] + destinationWeight[d[1]]);
        d[2] = uint8_t(sourceWeight[s[2]] + destinationWeight[d[2]]);
    }
    const uint8_t* sourceWeight;
    const uint8_t* destinationWeight;
};

template <class Pixels, class Put>
void drawRow(uint8_t* d, const Pixels& pixels, int count, Put put) {
    for (int i = 0; i < count; ++i, d += kBytesPerPixel) put(d, pixels.colour(i));
}

template <class Pixels, class Put>
void drawKeyedRow(uint8_t* d, const Pixels& pixels, int count, uint32_t key, Put put) {
    for (int i = 0; i < count; ++i, d += kBytesPerPixel) {
        if (pixels.key(i) != key) put(d, pixels.colour(i));
    }
}

// The mask value M (0 opaque, 255 transparent) is the blue byte `maskOffset`
// bytes to the right. Without a level: D = T[S][255 - M] + T[D][M]; with
// level L: o = T[255 - M][L], D = T[S][o] + T[D][255 - o].
template <bool withLevel>
void drawMaskedPixels(uint8_t* d, const uint8_t* s, int count, int maskOffset, int level) {
    for (int i = 0; i < count; ++i, d += kBytesPerPixel, s += kBytesPerPixel) {
        // A mask of 0 gives full opacity and 255 gives 0. The offset is relative to s, so the mask
        // position advances with the colour pixel.
        int opacity = kMaxChannel - s[maskOffset];
        BlendPixel{withLevel ? blendTable[opacity][level] : opacity}(d, s);
    }
}

void drawMaskedRow(uint8_t* d, const uint8_t* s, int count, int maskOffset, int level) {
    // kNoAlphaLevel is a marker, not a table index, so it goes to the version that does not look
    // the level up.
    if (level == kNoAlphaLevel) {
        drawMaskedPixels<false>(d, s, count, maskOffset, level);
    } else {
        drawMaskedPixels<true>(d, s, count, maskOffset, level);
    }
}

// What the mode and the level make of every row.
struct RowStyle {
    bool keyed = false;
    uint32_t key = 0;
    int level = kNoAlphaLevel;
};

template <class Pixels>
void drawStyledRow(uint8_t* d, const Pixels& pixels, int count, const RowStyle& style) {
    if (style.keyed) {
        if (style.level == kNoAlphaLevel) {
            drawKeyedRow(d, pixels, count, style.key, CopyPixel{});
        } else {
            drawKeyedRow(d, pixels, count, style.key, BlendPixel{style.level});
        }
    } else if (style.level != kNoAlphaLevel) {
        drawRow(d, pixels, count, BlendPixel{style.level});
    } else if constexpr (std::is_same_v<Pixels, TrueColourPixels>) {
        // Without key or level a 24-bit row already has the destination's layout and is copied
        // whole; palette rows still need a lookup per pixel.
        std::memcpy(d, pixels.row, size_t(count) * kBytesPerPixel);
    } else {
        drawRow(d, pixels, count, CopyPixel{});
    }
}

// Modes 0 and 4 take the key from the corner of the whole image (the first
// cell's), mode 2 from the picture's key fields.
RowStyle rowStyle(const Picture& source, bool paletted, int level) {
    RowStyle style;
    style.level = level;
    const int32_t mode = source.transMode;
    style.keyed = mode == kTransTopLeftKey || mode == kTransTopRightKey || mode == kTransExplicitKey;
    // Masked pictures leave here too, with no key; their rows take the level directly and do not
    // use the style.
    if (!style.keyed) return style;
    if (mode == kTransExplicitKey) {
        style.key = paletted ? uint32_t(source.keyIndex)
                             : packColour(source.keyRed, source.keyGreen, source.keyBlue);
        return style;
    }
    // The right corner is the last column of the full image, whichever cell is being drawn, so all
    // cells share one key.
    int column = mode == kTransTopLeftKey ? 0 : source.width - 1;
    const uint8_t* top = source.row(0);
    style.key = paletted ? top[column] : packColour(top + column * kBytesPerPixel);
    return style;
}

// Writes three bytes per entry in the order of a 24-bit pixel, so the same put operations serve
// both kinds of source. The buffer must hold kPaletteSize such pixels.
void layOutPalette(const DibImage& image, uint8_t* colours) {
    for (const PaletteEntry& entry : image.palette) {
        *colours++ = entry.blue;
        *colours++ = entry.green;
        *colours++ = entry.red;
    }
}

// Callers clamp the level; anything else still stays inside the table.
int tableLevel(int32_t alphaLevel) {
    // A negative level means drawing without one; a level of 300 is lowered to kMaxChannel.
    return alphaLevel < 0 ? kNoAlphaLevel : std::min(alphaLevel, kMaxChannel);
}

}  // namespace

void drawPicture(const Engine& engine, const Picture& source, DibImage& destination,
                 std::optional<ClipRect> clip, int x, int y) {
    const bool trueColour = source.bitCount == kTrueColourBits && source.paletteCount == 0;
    const bool paletted = source.bitCount == kPaletteBits && source.paletteCount == kPaletteSize;
    const bool masked = source.transMode == kTransAlphaMask;
    // A mask is read as the blue byte of 24-bit pixels, so a palette picture in mask mode is not
    // drawn at all.
    if (!source.hasImage() || !(trueColour || (paletted && !masked))) return;
    if (!destination.hasImage() || destination.bitCount != kTrueColourBits) return;
    // Must come before the division by cellCount below; it also keeps the chosen cell inside the
    // image.
    if (source.cellCount < 1 || source.cell < 0 || source.cell >= source.cellCount) return;

    const int cellWidth = source.width / source.cellCount;
    // A masked cell holds its colours in the left half and its mask in the right half, so only
    // half its width reaches the screen.
    const int visibleWidth = masked ? cellWidth / 2 : cellWidth;
    const ClipRect area = effectiveClip(engine, destination, clip);
    const AxisSpan columns = clipAxis(x, visibleWidth, area.left, area.right);
    const AxisSpan rows = clipAxis(y, source.height, area.top, area.bottom);
    if (columns.count == 0 || rows.count == 0) return;

    // In a masked image 192 wide with 3 cells, a cell is 64 wide and shows 32. Cell 1 drawn at x =
    // -10 with the clip starting at 0 skips 10 columns and starts at source column 74.
    const int sourceColumn = cellWidth * source.cell + columns.skip;
    const int level = tableLevel(source.alphaLevel);
    const RowStyle style = rowStyle(source, paletted, level);
    // Filled and read only for palette pictures.
    uint8_t paletteColours[kPaletteSize * kBytesPerPixel];
    if (paletted) layOutPalette(source, paletteColours);

    for (int r = 0; r < rows.count; ++r) {
        uint8_t* d = destination.row(rows.start + r) + size_t(columns.start) * kBytesPerPixel;
        const uint8_t* s = source.row(rows.skip + r);
        if (paletted) {
            drawStyledRow(d, PalettePixels{s + sourceColumn, paletteColours}, columns.count, style);
        } else if (masked) {
            // The mask lies visibleWidth pixels to the right of its colour pixel however much was
            // clipped: with 32 visible columns, colour column 74 has its mask at column 106, 96
            // bytes further on.
            drawMaskedRow(d, s + size_t(sourceColumn) * kBytesPerPixel, columns.count,
                          visibleWidth * kBytesPerPixel, level);
        } else {
            drawStyledRow(d, TrueColourPixels{s + size_t(sourceColumn) * kBytesPerPixel},
                          columns.count, style);
        }
    }
}

}  // namespace velkan
