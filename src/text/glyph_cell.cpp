/*
 * Draws a character cell as smoothed text with an optional shadow. A cell is rasterised at
 * kGlyphScale times its size, filtered down to one coverage byte per pixel and kept in
 * engine.glyphCaches, so later draws skip both steps. drawGlyphCell blends whole vectors into
 * frontBuffer from the layouts that spreadCoverage and inkCell prepare, and copies coverage and
 * colour into the text layers; blendGlyphCell works pixel by pixel from the plain coverage and
 * clips to its target. The vector path needs stride, blank padding and run length to agree, so
 * spreadStride and blendRunBytes must change together with their users.
 */
#include "text/glyph_cell.h"

#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "graphics/pixels/blend_table.h"
#include "text/glyph_caches.h"
#include "text/pixel_words.h"

namespace velkan {
namespace {

// Grown, never shrunk: the surface is reused for every glyph.
void fitGlyphPicture(Engine& engine, const CellFont& font) {
    Picture& glyph = engine.glyphCaches->glyphPicture;
    int width = kGlyphScale * font.width;
    int height = kGlyphScale * font.height;
    if (glyph.hasImage() && glyph.width >= width && glyph.height >= height) return;
    createImage(glyph, std::max(width, kFirstGlyphPictureSize),
                std::max(height, kFirstGlyphPictureSize));
}

FontRequest glyphFont(const Engine& engine, const CellFont& font) {
    // Multiplied before halving, so an odd width loses less: at a scale of 3, width 25 asks for 75
    // / 2 = 37, not 36.
    return {engine.text.fontFace, kGlyphScale * font.height, kGlyphScale * font.width / 2,
            font.bold};
}

// The blue byte of the 3 x 3 block under cell pixel (i, j), weighted
// 1 2 1 / 2 4 2 / 1 2 1.
uint8_t coverageAt(const Picture& glyph, int i, int j) {
    // The weights add up to 16, so a block of full 255s gives 4080 before the shift.
    static constexpr int kWeights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    int sum = 0;
    for (int dy = 0; dy < kGlyphScale; ++dy) {
        const uint8_t* row = glyph.row(kGlyphScale * i + dy);
        for (int dx = 0; dx < kGlyphScale; ++dx) {
            sum += kWeights[dy][dx] * row[(kGlyphScale * j + dx) * kBytesPerPixel];
        }
    }
    return uint8_t(sum >> kFilterShift);
}

// Packs each value into bits of its own: second byte 0-7, first byte 8-15, bold 16, height 24-39,
// width 40-55. The characters pass through uint8_t because a signed char such as 0x82 would
// otherwise spread ones over the upper fields. Shadow is left out as it does not change the
// coverage, and the face because filteredCell empties the cache when it changes.
uint64_t coverageKey(const CellFont& font, char first, char second) {
    return uint64_t(uint16_t(font.width)) << 40 | uint64_t(uint16_t(font.height)) << 24 |
           uint64_t(font.bold) << 16 | uint64_t(uint8_t(first)) << 8 | uint8_t(second);
}

// A cell row blends in whole vectors over the cell and the shadow pixel
// after it; the blank bytes after the spread coverage leave whatever else
// the vectors cover as it was.
int blendRunBytes(int width) {
    // At 3 bytes a pixel, width 24 gives 25 * 3 = 75 bytes, rounded up to the next multiple of the
    // vector size.
    const int bytes = (width + 1) * kBytesPerPixel;
    return (bytes + kPixelWordsBytes - 1) / kPixelWordsBytes * kPixelWordsBytes;
}

// The blank pixel in front serves as the left neighbour of the cell's first pixel, which therefore
// gets no shadow from this cell.
int spreadStride(int width) {
    return kBytesPerPixel + blendRunBytes(width);
}

void spreadCoverage(FilteredCell& cell, int width, int height) {
    const int stride = spreadStride(width);
    cell.spread.assign(size_t(stride) * height, 0);
    for (int i = 0; i < height; ++i) {
        uint8_t* row = &cell.spread[size_t(i) * stride + kBytesPerPixel];
        for (int j = 0; j < width; ++j) {
            std::fill_n(row + j * kBytesPerPixel, kBytesPerPixel,
                        cell.coverage[size_t(i * width + j)]);
        }
    }
}

// The colour layer's bytes, T[colour][a], laid out as the spread coverage
// without its blank pixel in front.
void inkCell(FilteredCell& cell, int32_t colour, int width) {
    // One colour is kept per cell: the same colour again costs nothing, another one rewrites the
    // copy.
    if (!cell.inked.empty() && cell.inkColour == colour) return;
    const size_t stride = size_t(spreadStride(width));
    cell.inkColour = colour;
    cell.inked.assign(cell.spread.size(), 0);
    for (size_t row = 0; row < cell.spread.size(); row += stride) {
        for (size_t b = 0; b < size_t(width * kBytesPerPixel); ++b) {
            // Lowest byte first, matching the pixel's blue, green, red order: 0xFF8040 gives 0x40,
            // 0x80, 0xFF.
            const uint8_t channel = uint8_t(colour >> (8 * (b % kBytesPerPixel)));
            cell.inked[row + b] = weigh(channel, cell.spread[row + kBytesPerPixel + b]);
        }
    }
}

FilteredCell& filteredCell(Engine& engine, const CellFont& font, char first, char second) {
    TextState& text = engine.text;
    CoverageCache& cache = engine.glyphCaches->coverageCache;
    // Checked before the insert, so bytes can pass the limit by one cell. Clearing destroys the
    // cached cells, so a reference returned earlier must not be kept across another call.
    if (cache.face != text.fontFace || cache.bytes >= kCoverageCacheBytes) {
        cache.face = text.fontFace;
        cache.cells.clear();
        cache.bytes = 0;
    }
    auto [entry, added] = cache.cells.try_emplace(coverageKey(font, first, second));
    FilteredCell& cell = entry->second;
    if (!added) return cell;
    fitGlyphPicture(engine, font);
    engine.host.glyphRasteriser().drawCell(engine.glyphCaches->glyphPicture,
                                           glyphFont(engine, font), first, second);
    for (int i = 0; i < font.height; ++i) {
        for (int j = 0; j < font.width; ++j) {
            cell.coverage.push_back(coverageAt(engine.glyphCaches->glyphPicture, i, j));
        }
    }
    spreadCoverage(cell, font.width, font.height);
    // The spread counts twice, for itself and for the inked copy of equal size that inkCell makes
    // later.
    cache.bytes += cell.coverage.size() + 2 * cell.spread.size();
    return cell;
}

// One cell row over the screen, `bytes` a whole number of vectors: each
// byte weighed by 255 - its left neighbour's coverage (the shadow, when
// `leftMask` lets it through), then by 255 - its own, plus the ink. The ink
// is at most a and the rest at most 255 - a, so the sum needs no clamp.
ROW_FUNCTION void blendGlyphRow(uint8_t* __restrict front, const uint8_t* __restrict spread,
                                const uint8_t* __restrict inked, uint16_t leftMask, int bytes) {
    for (int b = 0; b < bytes; b += kPixelWordsBytes) {
        PixelWords f, a, left, ink;
        std::memcpy(&f, front + b, kPixelWordsBytes);
        std::memcpy(&left, spread + b, kPixelWordsBytes);
        // Loaded one pixel further on than `left`, so each screen byte meets its own coverage here
        // and its left neighbour's in the load above.
        std::memcpy(&a, spread + b + kBytesPerPixel, kPixelWordsBytes);
        std::memcpy(&ink, inked + b, kPixelWordsBytes);
        weighBytes(f, ~(left & leftMask));  // ~ is 255 - each byte
        weighBytes(f, ~a);
        f += ink;
        std::memcpy(front + b, &f, kPixelWordsBytes);
    }
}

// A row whose vectors would run past the screen's row blends in a copy of
// the `touched` bytes: the cell's, and its shadow pixel's when there is one.
void blendEdgeRow(std::vector<uint8_t>& scratch, uint8_t* front, const uint8_t* spread,
                  const uint8_t* inked, uint16_t leftMask, int runBytes, int touched) {
    scratch.assign(size_t(runBytes), 0);
    // The rest of the scratch row is zero and is thrown away, so the screen is written only within
    // the touched bytes.
    std::memcpy(scratch.data(), front, size_t(touched));
    blendGlyphRow(scratch.data(), spread, inked, leftMask, runBytes);
    std::memcpy(front, scratch.data(), size_t(touched));
}

void coverInExtent(Rect& extent, const Rect& cell) {
    // An empty extent is replaced, not widened, or its own corner would be counted in.
    if (extent.empty()) {
        extent = cell;
        return;
    }
    extent = Rect{std::min(extent.left, cell.left), std::min(extent.top, cell.top),
                  std::max(extent.right, cell.right), std::max(extent.bottom, cell.bottom)};
}

}  // namespace

CellFont windowFont(const TextWindow& window) {
    return {window.fontWidth, window.fontHeight, window.bold, window.shadow};
}

void drawGlyphCell(Engine& engine, int x, int y, char first, char second, int32_t colour) {
    drawGlyphCell(engine, windowFont(engine.text.window), x, y, first, second, colour);
}

void drawGlyphCell(Engine& engine, const CellFont& font, int x, int y, char first, char second,
                   int32_t colour) {
    TextState& text = engine.text;
    ScreenState& screen = engine.screen;
    const int width = font.width;
    const int height = font.height;
    if (width <= 0 || height <= 0) return;  // a cell of no size shows nothing
    FilteredCell& cell = filteredCell(engine, font, first, second);
    inkCell(cell, colour, width);
    coverInExtent(text.textLayerExtent, Rect{x, y, x + width, y + height});
    const uint16_t leftMask = font.shadow ? 0xFFFF : 0;
    const int stride = spreadStride(width);
    const int cellBytes = width * kBytesPerPixel;
    const int runBytes = blendRunBytes(width);
    // On a 640 pixel wide screen, width 24 at x = 616 leaves 72 bytes while the run needs at least
    // 75, so blendEdgeRow takes the row with 72 touched bytes and the shadow pixel falls away.
    const int bytesToRowEnd = (screen.screenWidth - x) * kBytesPerPixel;
    for (int i = 0; i < height; ++i) {
        // The text layers take the cell's bytes as they are, replacing what was there; only the
        // front buffer is blended.
        std::memcpy(&text.textCoverage[size_t(y + i) * screen.screenWidth + x],
                    &cell.coverage[size_t(i * width)], size_t(width));
        const uint8_t* spread = &cell.spread[size_t(i) * stride];
        const uint8_t* inked = &cell.inked[size_t(i) * stride];
        std::memcpy(text.textColourLayer.row(y + i) + x * kBytesPerPixel, inked, size_t(cellBytes));
        uint8_t* front = screen.frontBuffer.row(y + i) + x * kBytesPerPixel;
        if (runBytes <= bytesToRowEnd) {
            blendGlyphRow(front, spread, inked, leftMask, runBytes);
        } else {
            blendEdgeRow(engine.glyphCaches->glyphRowBytes, front, spread, inked, leftMask,
                         runBytes, std::min(cellBytes + kBytesPerPixel, bytesToRowEnd));
        }
    }
}

void blendGlyphCell(Engine& engine, DibImage& target, int x, int y, char first, char second,
                    int32_t colour) {
    const TextWindow& window = engine.text.window;
    if (window.fontWidth <= 0 || window.fontHeight <= 0 || target.bitCount != kTrueColourBits)
        return;
    const std::vector<uint8_t>& cell =
        filteredCell(engine, windowFont(window), first, second).coverage;
    const uint8_t ink[kBytesPerPixel] = {uint8_t(colour), uint8_t(colour >> 8),
                                         uint8_t(colour >> 16)};
    for (int i = 0; i < window.fontHeight; ++i) {
        if (y + i < 0 || y + i >= target.height) continue;
        uint8_t* row = target.row(y + i);
        for (int j = 0; j < window.fontWidth; ++j) {
            int column = x + j;
            uint8_t a = cell[size_t(i * window.fontWidth + j)];
            if (a == 0 || column < 0 || column >= target.width) continue;
            uint8_t rest = uint8_t(kMaxChannel - a);
            uint8_t* pixel = row + column * kBytesPerPixel;
            for (int c = 0; c < kBytesPerPixel; ++c) {
                pixel[c] = uint8_t(std::min<int>(
                    kMaxChannel, blendWeight(pixel[c], rest) + blendWeight(ink[c], a)));
            }
            // The shadow dims the pixel to the right before the loop gets there, so that pixel's
            // own ink lies over it, as in blendGlyphRow.
            if (!window.shadow || column + 1 >= target.width) continue;
            for (int c = 0; c < kBytesPerPixel; ++c) {
                pixel[kBytesPerPixel + c] = uint8_t(blendWeight(pixel[kBytesPerPixel + c], rest));
            }
        }
    }
}

}  // namespace velkan
