#include "graphics/glyphs/glyph_cell.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/rect.h"
#include "graphics/glyphs/glyph_caches.h"
#include "graphics/pixels/blend_table.h"
#include "graphics/pixels/pixel_words.h"
#include "program/engine.h"

namespace velkan {
namespace {

// A key's bit for a half-width character of a proportional run, drawn alone.
constexpr uint64_t kProportionalKeyBit = uint64_t(1) << 17;

FontRequest glyphFont(const Engine& engine, const CellFont& font, bool proportional = false) {
    return {engine.text.fontFace, kGlyphScale * font.height, kGlyphScale * font.width / 2,
            font.bold, proportional};
}

// The three triple-size rows under a cell row, weighed 1 2 1.
ROW_FUNCTION void sumRows(uint16_t* __restrict sums, const uint8_t* __restrict top,
                          const uint8_t* __restrict middle, const uint8_t* __restrict bottom,
                          int count) {
    for (int b = 0; b < count; ++b) sums[b] = uint16_t(top[b] + 2 * middle[b] + bottom[b]);
}

// Each cell pixel's three sums weighed 1 2 1, to its coverage.
ROW_FUNCTION void sumBlocks(uint8_t* __restrict coverage, const uint16_t* __restrict sums,
                            int width) {
    for (int j = 0; j < width; ++j) {
        const uint16_t* block = sums + kGlyphScale * j;
        coverage[j] = uint8_t((block[0] + 2 * block[1] + block[2]) >> kFilterShift);
    }
}

// The triple-size levels weighted 1 2 1 / 2 4 2 / 1 2 1 over each cell
// pixel's 3 x 3 block: the weights part into rows and columns, so the three
// rows are summed first, whole rows at a time as the vectoriser likes, then
// each block's three sums.
void filterCoverage(const GrayCell& glyph, int width, int height, std::vector<uint16_t>& sums,
                    CellCoverage& coverage) {
    static_assert(kGlyphScale == 3, "the weights are 1 2 1 each way");
    sums.resize(size_t(kGlyphScale * width));
    coverage.resize(size_t(width) * height);
    for (int i = 0; i < height; ++i) {
        sumRows(sums.data(), glyph.row(kGlyphScale * i), glyph.row(kGlyphScale * i + 1),
                glyph.row(kGlyphScale * i + 2), kGlyphScale * width);
        sumBlocks(&coverage[size_t(i) * width], sums.data(), width);
    }
}

uint64_t coverageKey(const CellFont& font, char first, char second) {
    return uint64_t(uint16_t(font.width)) << 40 | uint64_t(uint16_t(font.height)) << 24 |
           uint64_t(font.bold) << 16 | uint64_t(uint8_t(first)) << 8 | uint8_t(second);
}

// A cell row blends in whole vectors over the cell and the shadow pixel
// after it; the blank bytes after the spread coverage leave whatever else
// the vectors cover as it was.
int blendRunBytes(int width) {
    const int bytes = (width + 1) * kBytesPerPixel;
    return (bytes + kPixelWordsBytes - 1) / kPixelWordsBytes * kPixelWordsBytes;
}

int spreadStride(int width) {
    return kBytesPerPixel + blendRunBytes(width);
}

// A cell is spread sixteen pixels at a time where it can: one vector of
// coverage makes three of channel bytes.
constexpr int kSpreadPixels = 16;
using CoverageBytes = uint8_t __attribute__((vector_size(kSpreadPixels)));

[[gnu::always_inline]] inline void spreadGroup(const uint8_t* coverage, uint8_t* pixels) {
    CoverageBytes a;
    std::memcpy(&a, coverage, sizeof a);
    const CoverageBytes channels[kBytesPerPixel] = {
        __builtin_shufflevector(a, a, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5),
        __builtin_shufflevector(a, a, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10),
        __builtin_shufflevector(a, a, 10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15,
                                15)};
    std::memcpy(pixels, channels, sizeof channels);
}

// The whole cell laid out as blendGlyphRow reads it, a row every `stride`
// bytes: each coverage repeated for the channels of its pixel, behind one
// blank pixel. The bytes after the cell stay as they were, blank. A row's
// last group ends at its last pixel, over some of the group before it;
// cells narrower than a group go pixel by pixel. All rows are spread before
// any is blended, so no blend waits on these stores.
ROW_FUNCTION void spreadCell(const uint8_t* __restrict coverage, int width, int height,
                             uint8_t* __restrict spread, int stride) {
    for (int i = 0; i < height; ++i) {
        const uint8_t* row = coverage + size_t(i) * width;
        uint8_t* pixels = spread + size_t(i) * stride + kBytesPerPixel;
        if (width < kSpreadPixels) {
            for (int j = 0; j < width * kBytesPerPixel; ++j) pixels[j] = row[j / kBytesPerPixel];
            continue;
        }
        for (int j = 0; j + kSpreadPixels < width; j += kSpreadPixels) {
            spreadGroup(row + j, pixels + j * kBytesPerPixel);
        }
        const int last = width - kSpreadPixels;
        spreadGroup(row + last, pixels + last * kBytesPerPixel);
    }
}

// The colour's channels repeated over at least `bytes`, pixel by pixel from
// the first; laid out again only for another colour or a wider cell.
const uint8_t* colourRow(GlyphCaches& caches, int32_t colour, int bytes) {
    std::vector<uint8_t>& row = caches.colourRow;
    if (caches.colourRowColour == colour && row.size() >= size_t(bytes)) return row.data();
    caches.colourRowColour = colour;
    row.resize(std::max(row.size(), size_t(bytes)));
    for (size_t b = 0; b < row.size(); ++b) row[b] = uint8_t(colour >> (8 * (b % kBytesPerPixel)));
    return row.data();
}

// The bytes drawn in the request into a cell `width` pixels wide and the
// font's height, filtered; `key` names all of that for the cache.
const CellCoverage& filteredGlyph(Engine& engine, uint64_t key, const FontRequest& request,
                                  std::string_view bytes, int width, int height) {
    GlyphCaches& caches = *engine.glyphCaches;
    CoverageCache& cache = caches.coverageCache;
    if (cache.face != engine.text.fontFace) {
        cache.face = engine.text.fontFace;
        cache.cells.clear();
    }
    if (const CellCoverage* kept = cache.cells.find(key)) return *kept;
    engine.host.glyphRasteriser().drawLevels(caches.glyphLevels, kGlyphScale * width,
                                             kGlyphScale * height, request, bytes);
    CellCoverage coverage;
    filterCoverage(caches.glyphLevels, width, height, caches.filterSums, coverage);
    const size_t size = coverage.size();
    return cache.cells.insert(key, std::move(coverage), size);
}

const CellCoverage& filteredCell(Engine& engine, const CellFont& font, char first, char second) {
    const char bytes[2] = {first, second};
    return filteredGlyph(engine, coverageKey(font, first, second), glyphFont(engine, font),
                         std::string_view(bytes, 2), font.width, font.height);
}

// Its advance is its width, so the character and the font name it.
const CellCoverage& filteredHalfWidth(Engine& engine, const CellFont& font, char character,
                                      int width) {
    return filteredGlyph(engine, coverageKey(font, character, 0) | kProportionalKeyBit,
                         glyphFont(engine, font, true), std::string_view(&character, 1), width,
                         font.height);
}

// One cell row over the screen, `bytes` a whole number of vectors: each
// byte weighed by 255 - its left neighbour's coverage (the shadow, when
// `leftMask` lets it through), then by 255 - its own, plus the ink, the
// colour weighed by its coverage, which also goes to `inked` as the colour
// layer holds it. The ink is at most a and the rest at most 255 - a, so the
// sum needs no clamp.
ROW_FUNCTION void blendGlyphRow(uint8_t* __restrict front, const uint8_t* __restrict spread,
                                const uint8_t* __restrict colour, uint8_t* __restrict inked,
                                uint16_t leftMask, int bytes) {
    for (int b = 0; b < bytes; b += kPixelWordsBytes) {
        PixelWords f, a, left, ink;
        std::memcpy(&f, front + b, kPixelWordsBytes);
        std::memcpy(&left, spread + b, kPixelWordsBytes);
        std::memcpy(&a, spread + b + kBytesPerPixel, kPixelWordsBytes);
        std::memcpy(&ink, colour + b, kPixelWordsBytes);
        weighBytes(ink, a);
        weighBytes(f, ~(left & leftMask));  // ~ is 255 - each byte
        weighBytes(f, ~a);
        f += ink;
        std::memcpy(front + b, &f, kPixelWordsBytes);
        std::memcpy(inked + b, &ink, kPixelWordsBytes);
    }
}

// What every row of one cell is blended with besides its spread coverage.
struct CellRows {
    const uint8_t* colour;  // colourRow's bytes
    uint8_t* inked;
    uint16_t leftMask;
    int bytes;  // blendRunBytes
};

void blendRow(uint8_t* front, const uint8_t* spread, const CellRows& rows) {
    blendGlyphRow(front, spread, rows.colour, rows.inked, rows.leftMask, rows.bytes);
}

// A row whose vectors would run past the screen's row blends in a copy of
// the `touched` bytes: the cell's, and its shadow pixel's when there is one.
void blendEdgeRow(std::vector<uint8_t>& scratch, uint8_t* front, const uint8_t* spread,
                  const CellRows& rows, int touched) {
    scratch.assign(size_t(rows.bytes), 0);
    std::memcpy(scratch.data(), front, size_t(touched));
    blendRow(scratch.data(), spread, rows);
    std::memcpy(front, scratch.data(), size_t(touched));
}

// A filtered cell `width` pixels wide into frontBuffer and the text layers.
void drawCoverage(Engine& engine, const CellFont& font, int x, int y, int width,
                  const CellCoverage& coverage, int32_t colour) {
    TextState& text = engine.text;
    ScreenState& screen = engine.screen;
    const int height = font.height;
    GlyphCaches& caches = *engine.glyphCaches;
    text.textLayerExtent = unite(text.textLayerExtent, Rect{x, y, x + width, y + height});
    const int cellBytes = width * kBytesPerPixel;
    const int runBytes = blendRunBytes(width);
    const int bytesToRowEnd = (screen.screenWidth - x) * kBytesPerPixel;
    const int stride = spreadStride(width);
    caches.spreadCell.assign(size_t(stride) * height, 0);
    spreadCell(coverage.data(), width, height, caches.spreadCell.data(), stride);
    caches.inkedRow.resize(size_t(runBytes));
    const CellRows rows{colourRow(caches, colour, runBytes), caches.inkedRow.data(),
                        uint16_t(font.shadow ? 0xFFFF : 0), runBytes};
    for (int i = 0; i < height; ++i) {
        std::memcpy(&text.textCoverage[size_t(y + i) * screen.screenWidth + x],
                    &coverage[size_t(i * width)], size_t(width));
        const uint8_t* spread = &caches.spreadCell[size_t(i) * stride];
        uint8_t* front = screen.frontBuffer.row(y + i) + x * kBytesPerPixel;
        if (runBytes <= bytesToRowEnd) {
            blendRow(front, spread, rows);
        } else {
            blendEdgeRow(caches.glyphRowBytes, front, spread, rows,
                         std::min(cellBytes + kBytesPerPixel, bytesToRowEnd));
        }
        std::memcpy(text.textColourLayer.row(y + i) + x * kBytesPerPixel, rows.inked,
                    size_t(cellBytes));
    }
}

// A filtered cell of the window's font, `width` pixels wide, into a picture.
void blendCoverage(const TextWindow& window, DibImage& target, int x, int y, int width,
                   const CellCoverage& cell, int32_t colour) {
    const uint8_t ink[kBytesPerPixel] = {uint8_t(colour), uint8_t(colour >> 8),
                                         uint8_t(colour >> 16)};
    for (int i = 0; i < window.fontHeight; ++i) {
        if (y + i < 0 || y + i >= target.height) continue;
        uint8_t* row = target.row(y + i);
        for (int j = 0; j < width; ++j) {
            int column = x + j;
            uint8_t a = cell[size_t(i * width + j)];
            if (a == 0 || column < 0 || column >= target.width) continue;
            uint8_t rest = uint8_t(kMaxChannel - a);
            uint8_t* pixel = row + column * kBytesPerPixel;
            for (int c = 0; c < kBytesPerPixel; ++c) {
                pixel[c] = uint8_t(std::min<int>(
                    kMaxChannel, blendWeight(pixel[c], rest) + blendWeight(ink[c], a)));
            }
            if (!window.shadow || column + 1 >= target.width) continue;
            for (int c = 0; c < kBytesPerPixel; ++c) {
                pixel[kBytesPerPixel + c] = uint8_t(blendWeight(pixel[kBytesPerPixel + c], rest));
            }
        }
    }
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
    if (font.width <= 0 || font.height <= 0) return;  // a cell of no size shows nothing
    drawCoverage(engine, font, x, y, font.width, filteredCell(engine, font, first, second), colour);
}

int halfWidthAdvance(Engine& engine, char character) {
    const CellFont font = windowFont(engine.text.window);
    const int advance =
        engine.host.glyphRasteriser().advance(glyphFont(engine, font, true), character);
    return (advance + kGlyphScale / 2) / kGlyphScale;
}

void drawHalfWidthGlyph(Engine& engine, int x, int y, char character, int32_t colour) {
    const CellFont font = windowFont(engine.text.window);
    const int width = halfWidthAdvance(engine, character);
    if (width <= 0 || font.height <= 0) return;
    drawCoverage(engine, font, x, y, width, filteredHalfWidth(engine, font, character, width),
                 colour);
}

void blendGlyphCell(Engine& engine, DibImage& target, int x, int y, char first, char second,
                    int32_t colour) {
    const TextWindow& window = engine.text.window;
    if (window.fontWidth <= 0 || window.fontHeight <= 0 || target.bitCount != kTrueColourBits)
        return;
    blendCoverage(window, target, x, y, window.fontWidth,
                  filteredCell(engine, windowFont(window), first, second), colour);
}

void blendHalfWidthGlyph(Engine& engine, DibImage& target, int x, int y, char character,
                         int32_t colour) {
    const TextWindow& window = engine.text.window;
    const int width = halfWidthAdvance(engine, character);
    if (width <= 0 || window.fontHeight <= 0 || target.bitCount != kTrueColourBits) return;
    blendCoverage(window, target, x, y, width,
                  filteredHalfWidth(engine, windowFont(window), character, width), colour);
}

}  // namespace velkan
