#include "graphics/pixels/draw_picture.h"

#include <algorithm>
#include <cstring>

#include "graphics/pixels/blend_table.h"
#include "graphics/pixels/opacity_runs.h"
#include "graphics/pixels/pixel_rows.h"
#include "graphics/scene/occlusion.h"
#include "program/engine.h"

namespace velkan {
namespace {

// The stretch of one axis that lands inside [low, high].
struct AxisSpan {
    int skip = 0;   // source pixels left out before the first drawn one
    int start = 0;  // first destination coordinate
    int count = 0;
};

AxisSpan clipAxis(int64_t position, int length, int low, int high) {
    int64_t skip = std::max<int64_t>(0, low - position);
    int64_t start = position + skip;
    int64_t count = std::min<int64_t>(length - skip, int64_t(high) - start + 1);
    if (count <= 0) return {};
    return {int(skip), int(start), int(count)};
}

ClipRect effectiveClip(const Engine& engine, const DibImage& destination,
                       std::optional<ClipRect> clip) {
    ClipRect area =
        clip ? ClipRect{std::max(clip->left, 0), std::max(clip->top, 0), clip->right, clip->bottom}
             : ClipRect{0, 0, destination.width - 1, destination.height - 1};
    // The destination bound keeps a careless caller's clip from writing outside it.
    area.right = std::min({area.right, engine.screen.screenWidth - 1, destination.width - 1});
    area.bottom = std::min({area.bottom, engine.screen.screenHeight - 1, destination.height - 1});
    return area;
}

bool isChannel(int32_t value) {
    return value >= 0 && value <= kMaxChannel;
}

// Modes 0 and 4 take the key from the corner of the whole image (the first
// cell's), mode 2 from the picture's key fields; a key field out of range
// matches no pixel. Callers clamp the level; the clamp here only keeps the
// arithmetic in range.
RowStyle rowStyle(const Picture& source, bool paletted) {
    RowStyle style;
    style.blend = source.alphaLevel >= 0;
    style.level = uint8_t(std::clamp(source.alphaLevel, 0, kMaxChannel));
    const int32_t mode = source.transMode;
    if (mode == kTransExplicitKey) {
        style.keyed = paletted ? isChannel(source.keyIndex)
                               : isChannel(source.keyBlue) && isChannel(source.keyGreen) &&
                                     isChannel(source.keyRed);
        style.keyIndex = uint8_t(source.keyIndex);
        style.key = {uint8_t(source.keyBlue), uint8_t(source.keyGreen), uint8_t(source.keyRed)};
    } else if (mode == kTransTopLeftKey || mode == kTransTopRightKey) {
        style.keyed = true;
        const int column = mode == kTransTopLeftKey ? 0 : source.width - 1;
        const uint8_t* top = source.row(0);
        if (paletted) {
            style.keyIndex = top[column];
        } else {
            const uint8_t* corner = top + column * kBytesPerPixel;
            style.key = {corner[0], corner[1], corner[2]};
        }
    }
    return style;
}

void drawTrueColourRow(uint8_t* d, const uint8_t* s, int count, const RowStyle& style) {
    if (style.keyed) {
        keyedRow(d, s, count, style.key, style.blend, style.level);
    } else if (style.blend) {
        blendRow(d, s, count, style.level);
    } else {
        std::memcpy(d, s, size_t(count) * kBytesPerPixel);
    }
}

// 8-bit rows go through the palette, here laid out as pixels.
void drawPaletteRow(uint8_t* d, const uint8_t* indices, const uint8_t* colours, int count,
                    const RowStyle& style) {
    for (int i = 0; i < count; ++i, d += kBytesPerPixel) {
        if (style.keyed && indices[i] == style.keyIndex) continue;
        const uint8_t* s = colours + indices[i] * kBytesPerPixel;
        for (int k = 0; k < kBytesPerPixel; ++k) {
            d[k] = style.blend ? blendOver(s[k], d[k], style.level) : s[k];
        }
    }
}

void layOutPalette(const DibImage& image, uint8_t* colours) {
    for (const PaletteEntry& entry : image.palette) {
        *colours++ = entry.blue;
        *colours++ = entry.green;
        *colours++ = entry.red;
    }
}

// One source row's part from `column` on, `count` pixels, drawn at d.
struct RowDraw {
    RowStyle style;
    const uint8_t* paletteColours;  // null for 24-bit sources
    int maskOffset;                 // bytes from a pixel to its mask; 0 when unmasked

    void pixels(uint8_t* d, const uint8_t* sourceRow, int column, int count) const {
        if (paletteColours) {
            drawPaletteRow(d, sourceRow + column, paletteColours, count, style);
        } else if (maskOffset > 0) {
            maskedRow(d, sourceRow + size_t(column) * kBytesPerPixel, count, maskOffset,
                      style.blend, style.level);
        } else {
            drawTrueColourRow(d, sourceRow + size_t(column) * kBytesPerPixel, count, style);
        }
    }

    // Only the row's runs: opaque ones as unkeyed, unmasked pixels (a mask
    // of 0 draws as a plain copy or blend), translucent ones through their
    // mask.
    void runs(uint8_t* d, const uint8_t* sourceRow, std::span<const OpacityRun> drawn, int column,
              int count) const {
        RowDraw opaque = *this;
        opaque.style.keyed = false;
        opaque.maskOffset = 0;
        const int end = column + count;
        auto run = std::partition_point(drawn.begin(), drawn.end(),
                                        [&](const OpacityRun& r) { return r.end() <= column; });
        for (; run != drawn.end() && run->start < end; ++run) {
            const int from = std::max(run->start, column), to = std::min(run->end(), end);
            (run->translucent ? *this : opaque)
                .pixels(d + size_t(from - column) * kBytesPerPixel, sourceRow, from, to - from);
        }
    }
};

const OpacityRuns* runsFor(const Picture& source, const RowStyle& style, bool paletted,
                           int cellWidth) {
    if (source.transMode == kTransAlphaMask) return maskRunsOf(source, cellWidth);
    if (!style.keyed) return nullptr;
    const uint32_t key =
        paletted ? style.keyIndex : packedKey(style.key.blue, style.key.green, style.key.red);
    return keyRunsOf(source, key);
}

}  // namespace

PlacedDraw::PlacedDraw(const Engine& engine, const Picture& source, const DibImage& destination,
                       std::optional<ClipRect> clip, int x, int y)
    : source_(&source) {
    const bool trueColour = source.bitCount == kTrueColourBits && source.paletteCount == 0;
    paletted_ = source.bitCount == kPaletteBits && source.paletteCount == kPaletteSize;
    const bool masked = source.transMode == kTransAlphaMask;
    if (!source.hasImage() || !(trueColour || (paletted_ && !masked))) return;
    if (!destination.hasImage() || destination.bitCount != kTrueColourBits) return;
    if (source.cellCount < 1 || source.cell < 0 || source.cell >= source.cellCount) return;

    const int cellWidth = source.width / source.cellCount;
    const int visibleWidth = masked ? cellWidth / 2 : cellWidth;
    const ClipRect area = effectiveClip(engine, destination, clip);
    const AxisSpan columns = clipAxis(x, visibleWidth, area.left, area.right);
    const AxisSpan rows = clipAxis(y, source.height, area.top, area.bottom);
    if (columns.count == 0 || rows.count == 0) return;

    extent_ =
        Rect{columns.start, rows.start, columns.start + columns.count, rows.start + rows.count};
    firstSourceRow_ = rows.skip;
    sourceColumn_ = cellWidth * source.cell + columns.skip;
    style_ = rowStyle(source, paletted_);
    if (paletted_) layOutPalette(source, paletteColours_.data());
    maskOffset_ = masked ? visibleWidth * kBytesPerPixel : 0;
    runs_ = runsFor(source, style_, paletted_, cellWidth);
    classesWhileDrawing_ = masked && source.cellCount == 1;
}

// The whole colour half of a row: from its first column, as many pixels as
// lie between a pixel and its mask.
bool PlacedDraw::drawsWholeRow(int column, int count) const {
    return column == 0 && count * kBytesPerPixel == maskOffset_;
}

int PlacedDraw::sourceRow(int y) const {
    return firstSourceRow_ + y - extent_.top;
}

void PlacedDraw::draw(DibImage& destination, const RowSpan& span) const {
    const RowDraw draw{style_, paletted_ ? paletteColours_.data() : nullptr, maskOffset_};
    uint8_t* d = destination.row(span.y) + size_t(span.left) * kBytesPerPixel;
    const int row = sourceRow(span.y);
    const uint8_t* s = source_->row(row);
    const int column = sourceColumn_ + span.left - extent_.left;
    const int count = span.right - span.left;
    // A whole row's first draw classes its pixels while it blends them.
    if (classesWhileDrawing_ && !runs_->found(row) && drawsWholeRow(column, count)) {
        runs_->findFromClasses(row, [&](OpacityBits& bits) {
            maskedRowClassing(d, s, count, maskOffset_, style_.blend, style_.level, bits);
        });
    } else if (runs_) {
        draw.runs(d, s, runs_->row(*source_, row), column, count);
    } else {
        draw.pixels(d, s, column, count);
    }
}

// Blended pixels keep something of what lies beneath; keyed and masked
// pictures are their own only on their opaque runs.
void PlacedDraw::coverOpaque(int y, Occlusion& occlusion) const {
    if (style_.blend) return;
    if (!runs_) {
        occlusion.cover(y, extent_.left, extent_.right);
        return;
    }
    const int shift = extent_.left - sourceColumn_;  // destination column of a source column
    for (const OpacityRun& run : runs_->row(*source_, sourceRow(y))) {
        if (run.translucent) continue;
        const int left = std::max(run.start + shift, extent_.left);
        const int right = std::min(run.end() + shift, extent_.right);
        if (left < right) occlusion.cover(y, left, right);
    }
}

void drawPicture(const Engine& engine, const Picture& source, DibImage& destination,
                 std::optional<ClipRect> clip, int x, int y) {
    const PlacedDraw placed(engine, source, destination, clip, x, y);
    const Rect extent = placed.extent();
    // Bottom row first: the order the rows lie in memory.
    for (int row = extent.bottom - 1; row >= extent.top; --row) {
        placed.draw(destination, RowSpan{row, extent.left, extent.right});
    }
}

}  // namespace velkan
