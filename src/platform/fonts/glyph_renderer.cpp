#include "platform/fonts/glyph_renderer.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <utility>

namespace velkan {
namespace {

// Unhinted outlines: at three times the cell size hinting buys nothing the
// 3 x 3 filter keeps, and outlines can be emboldened.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING;
// Rows rendered at a time: FreeType's raster starts a glyph over in parts
// when its cells overflow its pool, as a tall glyph's often do.
constexpr int kBandRows = 40;
// Bold strokes grow by this fraction of an em, FreeType's own synthetic weight.
constexpr int kBoldEmDivisor = 24;

int roundToPixels(FT_Pos fixed26_6) {
    return int((fixed26_6 + 32) >> 6);
}

// The face's em box as ascent and descent: the typographic metrics, which
// Japanese faces set to their ideographic em box, else the line metrics.
std::pair<int, int> emBox(FT_Face face) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->sTypoAscender - os2->sTypoDescender > 0) {
        return {os2->sTypoAscender, -os2->sTypoDescender};
    }
    return {face->ascender, -face->descender};
}

// Windows makes weight 700 from a regular face by widening strokes to the
// right; the left edge and the pitch stay.
void embolden(FT_Outline& outline, int xPixelsPerEm) {
    FT_Outline_EmboldenXY(&outline, FT_Pos(xPixelsPerEm) * 64 / kBoldEmDivisor, 0);
}

// The whole pixels an outline's ink may touch, as FreeType sizes its bitmap.
FT_BBox pixelBox(const FT_Outline& outline) {
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    return {box.xMin >> 6, box.yMin >> 6, (box.xMax + 63) >> 6, (box.yMax + 63) >> 6};
}

void copyCoverage(const FT_Bitmap& bitmap, RenderedGlyph& glyph) {
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0) return;
    glyph.width = int(bitmap.width);
    glyph.rows = int(bitmap.rows);
    glyph.coverage.resize(size_t(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
        const uint8_t* source = bitmap.buffer + size_t(y) * bitmap.pitch;
        std::copy(source, source + glyph.width, glyph.coverage.begin() + size_t(y) * glyph.width);
    }
}

}  // namespace

GlyphRenderer::GlyphRenderer() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

GlyphRenderer::~GlyphRenderer() {
    if (library_) FT_Done_FreeType(library_);  // closes the faces too
}

std::optional<int> GlyphRenderer::open(const InstalledFace& installed) {
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i].file == installed.file && faces_[i].index == installed.index) return int(i);
    }
    FT_Face face = nullptr;
    if (!library_ || FT_New_Face(library_, installed.file.c_str(), installed.index, &face) != 0) {
        return std::nullopt;
    }
    auto [ascent, descent] = emBox(face);
    faces_.push_back({face, installed.file, installed.index, ascent, descent});
    return int(faces_.size() - 1);
}

bool GlyphRenderer::hasGlyph(int face, char32_t character) const {
    return FT_Get_Char_Index(faces_[size_t(face)].face, FT_ULong(character)) != 0;
}

int GlyphRenderer::baseline(int face, int height) const {
    const OpenFace& open = faces_[face];
    int emHeight = open.ascent + open.descent;
    if (emHeight <= 0) return height;
    return int((int64_t(height) * open.ascent + emHeight / 2) / emHeight);
}

// Setting a size rescales the face's metrics: only when it changes.
bool GlyphRenderer::setSize(OpenFace& open, int xPixelsPerEm, int height) {
    if (open.sizedWidth == xPixelsPerEm && open.sizedHeight == height) return true;
    if (FT_Set_Pixel_Sizes(open.face, FT_UInt(xPixelsPerEm), FT_UInt(height)) != 0) return false;
    open.sizedWidth = xPixelsPerEm;
    open.sizedHeight = height;
    return true;
}

void GlyphRenderer::load(const GlyphStyle& style, std::optional<char32_t> character,
                         RenderedGlyph& glyph) {
    glyph.left = glyph.top = glyph.width = glyph.rows = glyph.advance = 0;
    loaded_ = nullptr;
    OpenFace& open = faces_[style.face];
    FT_Face face = open.face;
    int xPixelsPerEm = 2 * style.averageWidth;
    if (!setSize(open, xPixelsPerEm, style.height)) return;
    FT_UInt index = character ? FT_Get_Char_Index(face, FT_ULong(*character)) : 0;
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    glyph.advance = roundToPixels(slot->advance.x);
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    if (style.bold) embolden(slot->outline, xPixelsPerEm);
    loaded_ = slot;
    loadedPixels_ = pixelBox(slot->outline);
    glyph.left = int(loadedPixels_.xMin);
    glyph.top = int(loadedPixels_.yMax);
    glyph.width = int(loadedPixels_.xMax - loadedPixels_.xMin);
    glyph.rows = int(loadedPixels_.yMax - loadedPixels_.yMin);
}

void GlyphRenderer::render(RenderedGlyph& glyph) {
    FT_GlyphSlot slot = std::exchange(loaded_, nullptr);  // the slot now holds a bitmap
    if (!slot || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        glyph.width = glyph.rows = 0;
        return;
    }
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    copyCoverage(slot->bitmap, glyph);
}

bool GlyphRenderer::renderOverBlack(GrayCell& cell, int x, int baseline) {
    // Overlapping contours FreeType renders apart, oversampled.
    if (!loaded_ || (loaded_->outline.flags & FT_OUTLINE_OVERLAP)) return false;
    const FT_BBox& box = loadedPixels_;
    const Rect ink = intersect(
        {x + int(box.xMin), baseline - int(box.yMax), x + int(box.xMax), baseline - int(box.yMin)},
        {0, 0, cell.width, cell.height});
    if (ink.empty()) return true;
    const int bands = (ink.height() + kBandRows - 1) / kBandRows;
    for (int band = 0; band < bands; ++band) {
        const int top = ink.top + ink.height() * band / bands;
        const int bottom = ink.top + ink.height() * (band + 1) / bands;
        renderPart(loaded_->outline, cell, x, baseline, {ink.left, top, ink.right, bottom});
    }
    return true;
}

// The outline drawn from pen x on the baseline into `part` of the cell: the
// raster lays the outline's origin on the bottom left of its bitmap, outside
// which it draws nothing, exactly as inside.
void GlyphRenderer::renderPart(FT_Outline& outline, GrayCell& cell, int x, int baseline,
                               const Rect& part) {
    FT_Bitmap target{};
    target.rows = unsigned(part.height());
    target.width = unsigned(part.width());
    target.pitch = cell.width;
    target.buffer = cell.row(part.top) + part.left;
    target.num_grays = 256;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Raster_Params params{};
    params.target = &target;
    params.flags = FT_RASTER_FLAG_AA;
    const FT_Pos dx = FT_Pos(x - part.left) * 64;
    const FT_Pos dy = FT_Pos(part.bottom - baseline) * 64;
    FT_Outline_Translate(&outline, dx, dy);
    FT_Outline_Render(library_, &outline, &params);
    FT_Outline_Translate(&outline, -dx, -dy);
}

}  // namespace velkan
