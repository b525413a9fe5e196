#include <gtest/gtest.h>

#include <optional>

#include "platform/fonts/face_resolver.h"
#include "platform/fonts/glyph_renderer.h"

namespace velkan::test {
namespace {

// The glyph's coverage as FreeType renders it, laid from pen x on the
// baseline into a black cell, cut to it.
GrayCell laidOut(const RenderedGlyph& glyph, int width, int height, int x, int baseline) {
    GrayCell cell;
    cell.clear(width, height);
    for (int r = 0; r < glyph.rows; ++r) {
        for (int c = 0; c < glyph.width; ++c) {
            int cx = x + glyph.left + c, cy = baseline - glyph.top + r;
            if (cx < 0 || cy < 0 || cx >= width || cy >= height) continue;
            cell.row(cy)[cx] = glyph.coverage[size_t(r) * glyph.width + c];
        }
    }
    return cell;
}

TEST(GlyphRenderer, AGlyphRenderedStraightIntoACellIsFreeTypesOwnCutToIt) {
    FontconfigFaces installed;
    FaceResolver resolver(installed);
    const InstalledFace* installedFace = resolver.resolve("IPAGothic");
    ASSERT_NE(installedFace, nullptr);
    GlyphRenderer renderer;
    std::optional<int> face = renderer.open(*installedFace);
    ASSERT_TRUE(face);
    struct Case {
        std::optional<char32_t> character;
        int height, averageWidth;
        bool bold;
        int width, cellHeight, x, baseline;
    };
    const Case cases[] = {
        {U'漢', 78, 39, true, 78, 78, 1, 68},       // the default cell, cut on the right
        {U'鬱', 78, 39, false, 78, 78, 0, 68},      // many strokes
        {U'あ', 60, 30, true, 90, 90, 10, 70},      // all inside
        {U'W', 78, 39, true, 30, 78, -5, 68},       // cut on both sides
        {U'国', 78, 39, false, 78, 40, 0, 30},      // cut at the top and bottom
        {U'字', 240, 120, true, 240, 240, 1, 210},  // drawn in several bands
        {U'字', 30, 15, false, 1, 1, 0, 25},        // one pixel of it
        {U'字', 30, 15, false, 30, 30, -100, 25},   // none of it
        {std::nullopt, 78, 39, false, 78, 78, 0, 68},
    };
    for (const Case& c : cases) {
        const GlyphStyle style{*face, c.height, c.averageWidth, c.bold};
        RenderedGlyph glyph;
        renderer.load(style, c.character, glyph);
        GrayCell straight;
        straight.clear(c.width, c.cellHeight);
        ASSERT_TRUE(renderer.renderOverBlack(straight, c.x, c.baseline));
        renderer.load(style, c.character, glyph);
        renderer.render(glyph);
        ASSERT_GT(glyph.width, 0);
        EXPECT_EQ(straight.levels, laidOut(glyph, c.width, c.cellHeight, c.x, c.baseline).levels)
            << uint32_t(c.character.value_or(0)) << " at " << c.height;
    }
}

}  // namespace
}  // namespace velkan::test
