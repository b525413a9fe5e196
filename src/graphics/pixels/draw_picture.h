#pragma once
#include <array>
#include <optional>

#include "base/picture.h"
#include "graphics/pixels/pixel_rows.h"
#include "graphics/scene/occlusion.h"

namespace velkan {

struct Engine;
class OpacityRuns;

// A clip rectangle with inclusive right and bottom.
struct ClipRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What the mode and the level make of every row. A palette key is an index.
struct RowStyle {
    bool keyed = false;
    ColourKey key;
    uint8_t keyIndex = 0;
    bool blend = false;
    uint8_t level = kMaxChannel;
};

// drawPicture's work for one picture at one place, set up once: drawn over
// chosen spans of its rows, it can leave out what layers above it hide.
class PlacedDraw {
public:
    PlacedDraw(const Engine& engine, const Picture& source, const DibImage& destination,
               std::optional<ClipRect> clip, int x, int y);
    // The destination pixels it may touch; empty when it draws nothing.
    Rect extent() const { return extent_; }
    // A span inside the extent.
    void draw(DibImage& destination, const RowSpan& span) const;
    // Covers the pixels of destination row y (inside the extent) that the
    // drawing makes exactly the source's.
    void coverOpaque(int y, Occlusion& occlusion) const;

private:
    int sourceRow(int y) const;
    bool drawsWholeRow(int column, int count) const;

    const Picture* source_;
    Rect extent_;
    int firstSourceRow_ = 0;
    int sourceColumn_ = 0;  // the source column drawn at the extent's left edge
    bool paletted_ = false;
    RowStyle style_;
    int maskOffset_ = 0;  // bytes from a pixel to its mask; 0 when unmasked
    const OpacityRuns* runs_ = nullptr;
    bool classesWhileDrawing_ = false;  // whole rows of a one-cell mask picture
    std::array<uint8_t, kPaletteSize * kBytesPerPixel> paletteColours_{};
};

// Draws the source's current cell with its top-left corner at (x, y) of the
// 24-bit destination, honouring the source's transMode and alphaLevel. Only
// pixels inside the clip (the whole destination when none), the screen and
// the destination are touched. Sources of other depths than 8 and 24 bits,
// and pictures without an image, draw nothing.
void drawPicture(const Engine& engine, const Picture& source, DibImage& destination,
                 std::optional<ClipRect> clip, int x, int y);

}  // namespace velkan
