// Colour-keyed and alpha-mask pictures are drawn by their runs of opaque
// and translucent pixels, found once per picture: whatever changes between
// draws, the pixels must be those of the per-pixel rules.
#include "graphics/pixels/opacity_runs.h"
#include "every_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "graphics/pixels/blend_table.h"
#include "graphics/pixels/draw_picture.h"
#include "graphics/scene/composition.h"
#include "picture_fixtures.h"
#include "scene_games.h"
#include "test_support.h"

namespace velkan::test {
namespace {

const Bgr kMagenta = {255, 0, 255};
const Bgr kCyan = {255, 255, 0};

// Rows of 192 in two cells of 96: a band of colour on the key colour of the
// top-left corner, with a notch of the key in it. The band's edges move with
// the row, so that key stretches run from one pixel to past the shortest
// run copied whole; the seed changes every colour and every edge.
Picture bandedPicture(int seed, Bgr key = kMagenta) {
    constexpr int kCell = 96, kHeight = 12;
    Picture picture;
    createImage(picture, 2 * kCell, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < 2 * kCell; ++x) {
            const int column = x % kCell;
            const bool notch = column >= 60 && column < 60 + y % 3;
            const bool opaque =
                column >= (y + seed) % 40 + 1 && column < 95 - (y * seed) % 37 && !notch;
            setPixel(
                picture, x, y,
                opaque ? Bgr{uint8_t(x * 5 + seed), uint8_t(y * 17), uint8_t(x + y + seed)} : key);
        }
    }
    picture.cellCount = 2;
    picture.transMode = kTransTopLeftKey;
    return picture;
}

// Two cells of 96 + 96: a band of colour whose mask is opaque in the middle
// and turns clear over one to three pixels at each end; the clear stretches
// run from a few pixels to past the shortest run left out whole.
Picture maskedPicture(int seed) {
    constexpr int kCell = 192, kHalf = 96, kHeight = 12;
    Picture picture;
    createImage(picture, 2 * kCell, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const int left = (y + seed) % 40 + 4, right = 92 - (y * seed) % 37,
                  ramp = 1 + (y + seed) % 3;
        for (int x = 0; x < 2 * kCell; ++x) {
            const int column = x % kCell;
            if (column < kHalf) {
                setPixel(picture, x, y, {uint8_t(x * 5 + seed), uint8_t(y * 17), uint8_t(x + y)});
                continue;
            }
            const int c = column - kHalf;
            const int outside = std::max({left - c, c - right, 0});
            const uint8_t mask = uint8_t(std::min(outside * 255 / (ramp + 1), 255));
            setPixel(picture, x, y, {mask, uint8_t(c), 0});  // only blue counts
        }
    }
    picture.cellCount = 2;
    picture.transMode = kTransAlphaMask;
    return picture;
}

Picture destinationPattern() {
    Picture picture;
    createImage(picture, 240, 16);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            setPixel(picture, x, y, {uint8_t(x * 3), uint8_t(y * 11), uint8_t(x * y)});
        }
    }
    return picture;
}

// The rules themselves, one destination pixel at a time, for a 24-bit
// source with its top-left or top-right key, or its mask.
Picture drawnPixelByPixel(const Picture& source, int left, int top, std::optional<ClipRect> clip) {
    Picture out = destinationPattern();
    if (source.cell >= source.cellCount) return out;  // no such cell: nothing drawn
    const bool masked = source.transMode == kTransAlphaMask;
    const Bgr key =
        pixelAt(source, source.transMode == kTransTopRightKey ? source.width - 1 : 0, 0);
    const int cellWidth = source.width / source.cellCount;
    const int visibleWidth = masked ? cellWidth / 2 : cellWidth;
    const int level = source.alphaLevel;
    const ClipRect area = clip.value_or(ClipRect{0, 0, out.width - 1, out.height - 1});
    for (int y = std::max(area.top, 0); y <= std::min(area.bottom, out.height - 1); ++y) {
        for (int x = std::max(area.left, 0); x <= std::min(area.right, out.width - 1); ++x) {
            const int sx = cellWidth * source.cell + x - left, sy = y - top;
            if (x - left < 0 || x - left >= visibleWidth || sy < 0 || sy >= source.height) continue;
            const Bgr s = pixelAt(source, sx, sy);
            int opacity = level < 0 ? 255 : level;
            if (masked) {
                const int shown = 255 - pixelAt(source, sx + visibleWidth, sy)[0];
                opacity = level < 0 ? shown : blendTable[shown][level];
            } else if (s == key) {
                continue;
            }
            Bgr d = pixelAt(out, x, y);
            for (int k = 0; k < 3; ++k) {
                d[k] = uint8_t(blendTable[s[k]][opacity] + blendTable[d[k]][255 - opacity]);
            }
            setPixel(out, x, y, d);
        }
    }
    return out;
}

struct Placement {
    const char* what;
    int cell;
    int x, y;
    std::optional<ClipRect> clip;
    int32_t alphaLevel;
};

const Placement kPlacements[] = {
    {"whole", 0, 3, 2, std::nullopt, kNoAlphaLevel},
    {"second cell", 1, 3, 2, std::nullopt, kNoAlphaLevel},
    {"off the top-left corner", 0, -7, -3, std::nullopt, kNoAlphaLevel},
    {"off the right edge", 1, 65, 9, std::nullopt, kNoAlphaLevel},
    {"clipped inside the runs", 1, 2, 1, ClipRect{9, 4, 20, 8}, kNoAlphaLevel},
    {"clip of one column", 0, 0, 0, ClipRect{12, 0, 12, 15}, kNoAlphaLevel},
    {"blended", 0, 5, 1, std::nullopt, 99},
    {"level 0", 1, 5, 1, std::nullopt, 0},
    {"level 255", 1, -4, 6, ClipRect{0, 0, 30, 10}, 255},
};

void expectRuleForEveryPlacement(const Engine& engine, Picture& source, const char* when) {
    for (const Placement& p : kPlacements) {
        source.cell = p.cell;
        source.alphaLevel = p.alphaLevel;
        Picture drawn = destinationPattern();
        drawPicture(engine, source, drawn, p.clip, p.x, p.y);
        ASSERT_EQ(drawn.bits, drawnPixelByPixel(source, p.x, p.y, p.clip).bits)
            << when << ": " << p.what;
    }
}

using Runs = std::vector<std::tuple<int, int, bool>>;  // start, length, translucent

Runs runsOfRow(const OpacityRuns& runs, const DibImage& image, int y) {
    Runs found;
    for (const OpacityRun& run : runs.row(image, y))
        found.emplace_back(run.start, run.length, run.translucent);
    return found;
}

class OpacityRunsOnEachPath : public OnEveryPath {};
RUN_ON_EVERY_PATH(OpacityRunsOnEachPath);

// Long stretches of the key are left out and long opaque ones copied, and
// so are short ones between them; short ones next to each other are drawn
// pixel by pixel together.
TEST_P(OpacityRunsOnEachPath, AreTheStretchesBetweenKeyPixels) {
    const Bgr a = {1, 2, 3};
    std::vector<Bgr> top(100, kMagenta), middle(100, a), notched(100, a), frayed(100, a);
    for (int x = 40; x < 80; ++x) middle[size_t(x)] = kMagenta;
    for (int x = 50; x < 55; ++x) notched[size_t(x)] = kMagenta;
    for (int x = 50; x < 100; ++x) frayed[size_t(x)] = x < 55 || x >= 60 ? kMagenta : a;
    Picture picture = pictureOf({top, middle, notched, frayed});
    const OpacityRuns* runs = keyRunsOf(picture, packedKey(255, 0, 255));
    ASSERT_NE(runs, nullptr);
    EXPECT_TRUE(runsOfRow(*runs, picture, 0).empty());
    EXPECT_EQ(runsOfRow(*runs, picture, 1), (Runs{{0, 40, false}, {80, 20, false}}));
    EXPECT_EQ(runsOfRow(*runs, picture, 2), (Runs{{0, 50, false}, {55, 45, false}}));
    EXPECT_EQ(runsOfRow(*runs, picture, 3), (Runs{{0, 50, false}, {50, 10, true}}));

    Picture indexed;
    createImage(indexed, 80, 1, kPaletteBits);
    for (int x = 0; x < 80; ++x) indexed.row(0)[x] = x < 40 ? 7 : 9;
    const OpacityRuns* indexRuns = keyRunsOf(indexed, 9);
    ASSERT_NE(indexRuns, nullptr);
    EXPECT_EQ(runsOfRow(*indexRuns, indexed, 0), (Runs{{0, 40, false}}));
}

TEST_P(OpacityRunsOnEachPath, PalettePicturesKeyByIndex) {
    TestEngine t;
    Picture source;
    createImage(source, 64, 2, kPaletteBits);
    for (int i = 0; i < kPaletteSize; ++i)
        source.palette[size_t(i)] = {uint8_t(i), 7, uint8_t(~i), 0};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 64; ++x) source.row(y)[x] = uint8_t(x > 10 + y && x < 50 ? x : 9);
    }
    source.transMode = kTransExplicitKey;
    source.keyIndex = 9;
    ASSERT_NE(keyRunsOf(source, 9), nullptr) << "drawn by runs";
    for (int32_t level : {kNoAlphaLevel, 200}) {
        source.alphaLevel = level;
        Picture drawn = destinationPattern();
        drawPicture(*t.engine, source, drawn, std::nullopt, -3, 1);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 40; ++x) {
                const uint8_t index = source.row(y)[x + 3];
                const PaletteEntry& p = source.palette[index];
                Bgr expected = pixelAt(destinationPattern(), x, y + 1);
                if (index != 9) {
                    const Bgr s = {p.blue, p.green, p.red};
                    for (int k = 0; k < 3; ++k) {
                        expected[k] = level < 0 ? s[k]
                                                : uint8_t(blendTable[s[k]][level] +
                                                          blendTable[expected[k]][255 - level]);
                    }
                }
                ASSERT_EQ(pixelAt(drawn, x, y + 1), expected) << x << "," << y << " L" << level;
            }
        }
    }
}

TEST_P(OpacityRunsOnEachPath, KeysThatCutRowsFineAreTestedPixelByPixel) {
    std::vector<Bgr> dithered;
    for (int x = 0; x < 64; ++x) dithered.push_back(x % 2 ? kMagenta : Bgr{1, 2, 3});
    Picture picture = pictureOf({dithered, dithered});
    const OpacityRuns* runs = keyRunsOf(picture, packedKey(255, 0, 255));
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(runsOfRow(*runs, picture, 1), (Runs{{0, 64, true}}));
}

// Pixels written again the way the decoders write them: a new image, then
// its rows.
void decode(Picture& picture, const Picture& from) {
    createImage(picture, from.width, from.height);
    for (int y = 0; y < from.height; ++y) {
        for (int x = 0; x < from.width; ++x) setPixel(picture, x, y, pixelAt(from, x, y));
    }
}

TEST_P(OpacityRunsOnEachPath, DrawingFollowsThePixelRuleAfterEveryChange) {
    TestEngine t;
    Picture source = bandedPicture(1);
    ASSERT_NE(keyRunsOf(source, packedKey(255, 0, 255)), nullptr) << "drawn by runs";
    expectRuleForEveryPlacement(*t.engine, source, "first draws");

    decode(source, bandedPicture(4));
    expectRuleForEveryPlacement(*t.engine, source, "other pixels");
    decode(source, bandedPicture(6, kCyan));
    expectRuleForEveryPlacement(*t.engine, source, "another key colour");

    // The same pixels under another key: the top-right corner, made grey.
    Picture greyCorner = bandedPicture(2);
    setPixel(greyCorner, greyCorner.width - 1, 0, {9, 9, 9});
    decode(source, greyCorner);
    expectRuleForEveryPlacement(*t.engine, source, "top-left key");
    source.transMode = kTransTopRightKey;
    expectRuleForEveryPlacement(*t.engine, source, "top-right key");

    releasePicture(source);
    Picture drawn = destinationPattern();
    drawPicture(*t.engine, source, drawn, std::nullopt, 0, 0);
    EXPECT_EQ(drawn.bits, destinationPattern().bits) << "a released picture draws nothing";
}

TEST_P(OpacityRunsOnEachPath, MasksSplitTheColourHalvesOfTheirCells) {
    // Cells of 168 + 168 whose mask half holds stretches of these values.
    const std::pair<int, uint8_t> stretches[] = {{40, 255}, {40, 0}, {5, 128}, {3, 255},
                                                 {10, 1},   {34, 0}, {36, 255}};
    std::vector<Bgr> cell(168, Bgr{7, 7, 7});
    for (auto [length, mask] : stretches) cell.insert(cell.end(), size_t(length), Bgr{mask, 0, 0});
    std::vector<Bgr> row = cell;
    row.insert(row.end(), cell.begin(), cell.end());
    Picture picture = pictureOf({row, row});
    const OpacityRuns* runs = maskRunsOf(picture, 336);
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(runsOfRow(*runs, picture, 1), (Runs{{40, 40, false},
                                                  {80, 18, true},
                                                  {98, 34, false},
                                                  {376, 40, false},
                                                  {416, 18, true},
                                                  {434, 34, false}}));
}

TEST_P(OpacityRunsOnEachPath, MaskedDrawingFollowsThePixelRuleAfterEveryChange) {
    TestEngine t;
    Picture source = maskedPicture(1);
    ASSERT_NE(maskRunsOf(source, 192), nullptr) << "drawn by runs";
    expectRuleForEveryPlacement(*t.engine, source, "first draws");
    decode(source, maskedPicture(5));
    expectRuleForEveryPlacement(*t.engine, source, "other pixels");

    // The same pixels seen as one cell of 384: the runs follow the cells.
    source.cellCount = 1;
    expectRuleForEveryPlacement(*t.engine, source, "one cell");
    // And as a keyed picture, and back.
    source.cellCount = 2;
    source.transMode = kTransTopLeftKey;
    expectRuleForEveryPlacement(*t.engine, source, "keyed");
    source.transMode = kTransAlphaMask;
    expectRuleForEveryPlacement(*t.engine, source, "masked again");
}

// The runs of a row of mask values by the rule itself: stretches of equal
// opacity; a clear or opaque one shorter than 32 beside a translucent or
// another short one is drawn through the mask, and such neighbours are one
// run; long opaque ones are copied, long clear ones left out.
Runs runsByTheRule(const std::vector<uint8_t>& masks) {
    struct Stretch {
        int kind, start, length;  // 0 clear, 1 opaque, 2 translucent
        bool mixed() const { return kind == 2 || length < 32; }
    };
    std::vector<Stretch> stretches;
    for (int x = 0; x < int(masks.size()); ++x) {
        const int kind = masks[size_t(x)] == 255 ? 0 : masks[size_t(x)] == 0 ? 1 : 2;
        if (stretches.empty() || stretches.back().kind != kind) stretches.push_back({kind, x, 0});
        ++stretches.back().length;
    }
    Runs runs;
    for (size_t i = 0; i < stretches.size(); ++i) {
        const Stretch& here = stretches[i];
        const bool joins =
            here.length < 32 && ((i > 0 && stretches[i - 1].mixed()) ||
                                 (i + 1 < stretches.size() && stretches[i + 1].mixed()));
        const bool translucent = here.kind == 2 || joins;
        if (!translucent && here.kind == 0) continue;
        if (translucent && !runs.empty() && std::get<2>(runs.back()) &&
            std::get<0>(runs.back()) + std::get<1>(runs.back()) == here.start) {
            std::get<1>(runs.back()) += here.length;
        } else {
            runs.emplace_back(here.start, here.length, translucent);
        }
    }
    return runs;
}

// Rows of lone clear and opaque pixels among translucent ones, side by side,
// at the ends and across the 64-pixel words of the classes, mixed with short
// and long stretches: the runs found must be the rule's.
TEST_P(OpacityRunsOnEachPath, MaskRunsFollowTheRuleAroundLonePixels) {
    constexpr int kWidth = 200, kRows = 300;
    const uint8_t values[] = {255, 0, 128};
    uint32_t random = 12345;
    auto next = [&](uint32_t below) {
        random = random * 1103515245 + 12345;
        return (random >> 16) % below;
    };
    std::vector<std::vector<Bgr>> rows;
    std::vector<std::vector<uint8_t>> masks;
    // First rows all translucent, or with only lone pixels, at the ends too.
    const std::vector<uint8_t> fixedRows[] = {
        {128}, {255, 128, 0}, {0, 128, 128, 255, 0, 128, 255}, {128, 255, 0, 128, 0, 255}};
    for (int y = 0; y < kRows; ++y) {
        std::vector<uint8_t> mask;
        if (y < int(std::size(fixedRows))) {
            while (int(mask.size()) < kWidth) {
                mask.insert(mask.end(), fixedRows[y].begin(), fixedRows[y].end());
            }
        }
        while (int(mask.size()) < kWidth) {
            const uint32_t longest = next(4) == 0 ? 40 : 3;  // mostly lone pixels and pairs
            mask.insert(mask.end(), 1 + next(longest), values[next(3)]);
        }
        mask.resize(kWidth);
        std::vector<Bgr> row(kWidth, Bgr{7, 7, 7});
        for (uint8_t m : mask) row.push_back(Bgr{m, uint8_t(m ^ 1), 0});
        rows.push_back(row);
        masks.push_back(mask);
    }
    Picture picture = pictureOf(rows);
    const OpacityRuns* runs = maskRunsOf(picture, 2 * kWidth);
    ASSERT_NE(runs, nullptr);
    for (int y = 0; y < kRows; ++y) {
        ASSERT_EQ(runsOfRow(*runs, picture, y), runsByTheRule(masks[size_t(y)])) << "row " << y;
    }
}

// A one-cell mask picture drawn whole finds each row's runs as it draws it,
// at any level: they must be the runs found without drawing.
TEST_P(OpacityRunsOnEachPath, AWholeFirstDrawFindsTheRunsOfEveryRow) {
    TestEngine t;
    for (int level : {-1, 100}) {
        Picture drawnWhole = maskedPicture(3);
        drawnWhole.cellCount = 1;
        drawnWhole.alphaLevel = level;
        Picture asked = drawnWhole;
        Picture destination;
        createImage(destination, drawnWhole.width / 2, drawnWhole.height);
        drawPicture(*t.engine, drawnWhole, destination, std::nullopt, 0, 0);
        const OpacityRuns* found = maskRunsOf(drawnWhole, drawnWhole.width);
        const OpacityRuns* expected = maskRunsOf(asked, asked.width);
        for (int y = 0; y < drawnWhole.height; ++y) {
            ASSERT_TRUE(found->found(y)) << "row " << y << " level " << level;
            EXPECT_EQ(runsOfRow(*found, drawnWhole, y), runsOfRow(*expected, asked, y))
                << "row " << y << " level " << level;
        }
    }
}

// What a player sees: a sprite slot loaded again with another picture shows
// the new one's opaque pixels, which lie elsewhere on the same key.
TEST_P(OpacityRunsOnEachPath, ASpriteLoadedWithAnotherPictureShowsIt) {
    const Bgr white = {255, 255, 255};
    Picture first = bandedPicture(1), second = bandedPicture(5);
    SceneGame game;
    game.files = {{"first.bmp", bmpOf(first)}, {"second.bmp", bmpOf(second)}};
    game.body = "lsp 1,\"first.bmp\",0,0:print 1\nlsp 1,\"second.bmp\",0,0:print 1\nend\n";
    GameRun run = play(game);
    ASSERT_EQ(run.status, 0) << run.messages;
    Engine& engine = *run.engine;
    std::fill(engine.screen.backgroundPicture.bits.begin(),
              engine.screen.backgroundPicture.bits.end(), uint8_t(255));
    composeScene(engine);
    for (int y = 0; y < second.height; ++y) {
        for (int x = 0; x < second.width / 2; ++x) {
            const Bgr s = pixelAt(second, x, y);
            ASSERT_EQ(pixelAt(engine.screen.sceneBuffer, x, y), s == kMagenta ? white : s)
                << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace velkan::test
