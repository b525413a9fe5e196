#include "text/glyph_cell.h"

#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "graphics/blend_table.h"

namespace velkan {
namespace {

// Grown, never shrunk: the surface is reused for every glyph.
void fitGlyphPicture(Engine& engine) {
    const TextWindow& window = engine.text.window;
    Picture& glyph = engine.text.glyphPicture;
    int width = kGlyphScale * window.fontWidth;
    int height = kGlyphScale * window.fontHeight;
    if (glyph.hasImage() && glyph.width >= width && glyph.height >= height) return;
    createImage(glyph, std::max(width, kFirstGlyphPictureSize),
                std::max(height, kFirstGlyphPictureSize));
}

FontRequest glyphFont(const Engine& engine) {
    const TextWindow& window = engine.text.window;
    return {engine.text.fontFace, kGlyphScale * window.fontHeight,
            kGlyphScale * window.fontWidth / 2, window.bold};
}

// The blue byte of the 3 x 3 block under cell pixel (i, j), weighted
// 1 2 1 / 2 4 2 / 1 2 1.
uint8_t coverageAt(const Picture& glyph, int i, int j) {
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

uint64_t coverageKey(const TextWindow& window, char first, char second) {
    return uint64_t(uint16_t(window.fontWidth)) << 40 |
           uint64_t(uint16_t(window.fontHeight)) << 24 | uint64_t(window.bold) << 16 |
           uint64_t(uint8_t(first)) << 8 | uint8_t(second);
}

// The filtered cell, fontWidth x fontHeight bytes, top row first.
const std::vector<uint8_t>& cellCoverage(Engine& engine, char first, char second) {
    TextState& text = engine.text;
    const TextWindow& window = text.window;
    CoverageCache& cache = text.coverageCache;
    if (cache.face != text.fontFace || cache.cells.size() >= kMaxCachedCoverages) {
        cache.face = text.fontFace;
        cache.cells.clear();
    }
    auto [entry, added] = cache.cells.try_emplace(coverageKey(window, first, second));
    if (!added) return entry->second;
    fitGlyphPicture(engine);
    engine.host.glyphRasteriser().drawCell(text.glyphPicture, glyphFont(engine), first, second);
    std::vector<uint8_t>& coverage = entry->second;
    for (int i = 0; i < window.fontHeight; ++i) {
        for (int j = 0; j < window.fontWidth; ++j) {
            coverage.push_back(coverageAt(text.glyphPicture, i, j));
        }
    }
    return coverage;
}

struct Ink {
    uint8_t channel[kBytesPerPixel];
};

// blendWeight in 16-bit adds and shifts, which the compiler vectorises.
constexpr uint8_t weighed(uint8_t a, uint8_t b) {
    const uint16_t product = uint16_t(a * b);
    return uint8_t(uint16_t(product + 1 + (product >> 8)) >> 8);
}

constexpr bool weighsLikeTheBlendTable() {
    for (int a = 0; a <= kMaxChannel; ++a) {
        for (int b = 0; b <= kMaxChannel; ++b) {
            if (weighed(uint8_t(a), uint8_t(b)) != blendWeight(uint8_t(a), uint8_t(b)))
                return false;
        }
    }
    return true;
}
static_assert(weighsLikeTheBlendTable());

// A cell row's coverage repeated for each channel of its pixel, after one
// pixel of none: the left neighbour of every channel lies kBytesPerPixel back.
const uint8_t* spreadCoverage(std::vector<uint8_t>& bytes, const uint8_t* coverage, int width) {
    bytes.resize(size_t(width + 1) * kBytesPerPixel);
    std::fill_n(bytes.begin(), kBytesPerPixel, uint8_t(0));
    for (int j = 0; j < width; ++j) {
        std::fill_n(bytes.begin() + (j + 1) * kBytesPerPixel, kBytesPerPixel, coverage[j]);
    }
    return bytes.data() + kBytesPerPixel;
}

// One row of a cell over the screen, left to right: each pixel also darkens
// its right neighbour, the first `shadowed` pixels being those that have one.
// Without coverage the screen keeps its pixel. Each channel depends only on
// its own and its left neighbour's coverage, so the loop runs over bytes
// without branches.
void blendGlyphRow(uint8_t* front, uint8_t* layer, const uint8_t* spread, int width, int shadowed,
                   const uint8_t* inkBytes) {
    const uint8_t leftMask = shadowed > 0 ? kMaxChannel : 0;
    const int bytes = width * kBytesPerPixel;
    for (int b = 0; b < bytes; ++b) {
        const uint8_t a = spread[b];
        const uint8_t leftRest = uint8_t(kMaxChannel - (spread[b - kBytesPerPixel] & leftMask));
        const uint8_t t = weighed(inkBytes[b], a);
        const uint8_t shaded = weighed(front[b], leftRest);
        layer[b] = t;
        front[b] =
            uint8_t(std::min<int>(kMaxChannel, t + weighed(shaded, uint8_t(kMaxChannel - a))));
    }
    if (shadowed < width) return;
    const uint8_t rest = uint8_t(kMaxChannel - spread[bytes - 1]);
    for (int c = 0; c < kBytesPerPixel; ++c) {
        front[bytes + c] = uint8_t(blendWeight(front[bytes + c], rest));
    }
}

void coverInExtent(Rect& extent, const Rect& cell) {
    if (extent.empty()) {
        extent = cell;
        return;
    }
    extent = Rect{std::min(extent.left, cell.left), std::min(extent.top, cell.top),
                  std::max(extent.right, cell.right), std::max(extent.bottom, cell.bottom)};
}

}  // namespace

void drawGlyphCell(Engine& engine, int x, int y, char first, char second, int32_t colour) {
    TextState& text = engine.text;
    const TextWindow& window = text.window;
    ScreenState& screen = engine.screen;
    if (window.fontWidth <= 0 || window.fontHeight <= 0) return;  // a cell of no size shows nothing
    const std::vector<uint8_t>& cell = cellCoverage(engine, first, second);
    const int width = window.fontWidth;
    const int shadowed = !window.shadow ? 0 : x + width < screen.screenWidth ? width : width - 1;
    coverInExtent(text.textLayerExtent, Rect{x, y, x + width, y + window.fontHeight});
    std::vector<uint8_t> inkBytes(size_t(width) * kBytesPerPixel);
    for (size_t b = 0; b < inkBytes.size(); ++b) {
        inkBytes[b] = uint8_t(colour >> (8 * (b % kBytesPerPixel)));
    }
    for (int i = 0; i < window.fontHeight; ++i) {
        uint8_t* coverage = &text.textCoverage[size_t(y + i) * screen.screenWidth + x];
        const uint8_t* cellRow = &cell[size_t(i * width)];
        std::memcpy(coverage, cellRow, size_t(width));
        blendGlyphRow(screen.frontBuffer.row(y + i) + x * kBytesPerPixel,
                      text.textColourLayer.row(y + i) + x * kBytesPerPixel,
                      spreadCoverage(text.glyphRowBytes, cellRow, width), width, shadowed,
                      inkBytes.data());
    }
}

void blendGlyphCell(Engine& engine, DibImage& target, int x, int y, char first, char second,
                    int32_t colour) {
    const TextWindow& window = engine.text.window;
    if (window.fontWidth <= 0 || window.fontHeight <= 0 || target.bitCount != kTrueColourBits)
        return;
    const std::vector<uint8_t>& cell = cellCoverage(engine, first, second);
    const Ink ink{uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16)};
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
                    kMaxChannel, blendWeight(pixel[c], rest) + blendWeight(ink.channel[c], a)));
            }
            if (!window.shadow || column + 1 >= target.width) continue;
            for (int c = 0; c < kBytesPerPixel; ++c) {
                pixel[kBytesPerPixel + c] = uint8_t(blendWeight(pixel[kBytesPerPixel + c], rest));
            }
        }
    }
}

}  // namespace velkan
