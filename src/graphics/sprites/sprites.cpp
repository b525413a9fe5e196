/*
 * Picks the sprites that make up a scene layer and steps the cell animations of sprites and
 * standing pictures. A bit set, kept by noteSpritePicture after a load or release, lets the
 * animation walk pass over sprites with a single cell. animationTick runs that walk, which marks
 * changed pictures in dirtyRect, then composes that area, shows it at once and empties the mark.
 * addNextAnimationChange takes the same walk without changing a picture, to find when a tick next
 * has work.
 */
#include "graphics/sprites/sprites.h"

#include <algorithm>
#include <bit>

#include "engine/error_report.h"
#include "engine/text_format.h"
#include "graphics/effects/effects.h"
#include "graphics/pixels/draw_picture.h"
#include "graphics/scene/composition.h"
#include "graphics/sprites/cell_animation.h"
#include "program/engine.h"

namespace velkan {
namespace {

bool isDrawn(const Sprite& sprite) {
    return !sprite.name.empty() && sprite.visible != 0;
}

}  // namespace

Sprite& spriteNumbered(Engine& engine, int32_t number) {
    if (number < 0 || number >= kSpriteCount) {
        reportError(engine, "エラー", formatText("スプライト番号%dは範囲外です。", number));
    }
    return engine.sprites.spriteTable[size_t(number)];
}

// An empty name is enough to undefine a sprite; pictures, visible flags and animation bits stay,
// and no area is marked dirty here.
void clearSprites(Engine& engine) {
    for (Sprite& sprite : engine.sprites.spriteTable) {
        sprite.name.clear();
        sprite.x = 0;
        sprite.y = 0;
    }
}

// Higher numbers are drawn first, so sprite 0 ends up on top; the two layers
// meet at humanzLevel.
void placeSprites(const Engine& engine, const Rect& area, SpriteLayer layer,
                  std::vector<PlacedDraw>& layers) {
    if (engine.sprites.spritesHidden) return;
    const int32_t humanz = engine.scene.humanzLevel;
    const int first = layer == SpriteLayer::Lower ? kSpriteCount - 1 : humanz;
    // With humanzLevel 25 the lower layer runs from 255 down to 26 and the upper from 25 down to
    // 0. In the reduced view, numbers below kFirstSpriteOfReducedView are left out of both.
    const int last = std::max(layer == SpriteLayer::Lower ? humanz + 1 : 0,
                              reducedViewComposing(engine) ? kFirstSpriteOfReducedView : 0);
    // The area excludes its right and bottom edges while the clip includes them: 0 to 640 becomes
    // 0 to 639.
    const ClipRect clip{area.left, area.top, area.right - 1, area.bottom - 1};
    for (int number = first; number >= last; --number) {
        const Sprite& sprite = engine.sprites.spriteTable[size_t(number)];
        if (isDrawn(sprite)) {
            layers.emplace_back(engine, sprite.picture, engine.screen.sceneBuffer, clip, sprite.x,
                                sprite.y);
        }
    }
}

bool animatePlacedPicture(Engine& engine, Picture& picture, int32_t x, int32_t y, uint32_t now) {
    if (!advanceCell(picture, now)) return false;
    markPictureDirty(engine, picture, x, y);
    return true;
}

void noteSpritePicture(Engine& engine, const Sprite& sprite) {
    // The number comes from the address, so the sprite must be the element of spriteTable itself,
    // not a copy. Sprite 70 is bit 6 of word 1.
    const size_t number = size_t(&sprite - engine.sprites.spriteTable.data());
    uint64_t& word = engine.sprites.animatedSprites[number / 64];
    const uint64_t bit = uint64_t(1) << (number % 64);
    word = sprite.picture.cellCount > 1 ? word | bit : word & ~bit;
}

// The pictures animationTick steps: drawn sprites and standing pictures of
// more than one cell, sprites first and in their order. `visit` answers
// false to stop.
template <class EngineRef, class Visit>
void forEachAnimated(EngineRef& engine, Visit visit) {
    const auto& words = engine.sprites.animatedSprites;
    for (size_t w = 0; w < words.size(); ++w) {
        // Each pass drops the lowest set bit of a copy of the word: 12 (binary 1100) in word 1
        // visits sprites 66 and 67, then ends.
        for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
            auto& sprite = engine.sprites.spriteTable[w * 64 + size_t(std::countr_zero(bits))];
            // A hidden or undefined sprite can still have its bit set, so the bit alone does not
            // decide.
            if (!isDrawn(sprite) || sprite.picture.cellCount <= 1) continue;
            if (!visit(sprite.picture, sprite.x, sprite.y)) return;
        }
    }
    for (auto& slot : engine.scene.standingSlots) {
        if (slot.name.empty() || slot.picture.cellCount <= 1) continue;
        if (!visit(slot.picture, slot.x, slot.y)) return;
    }
}

// Gives way as soon as input waits, so a click is handled at once. Sprites
// that cannot change need no look at the queue.
void animationTick(Engine& engine) {
    const uint32_t now = engine.host.clock().nowMs();
    bool changed = false;
    forEachAnimated(engine, [&](Picture& picture, int32_t x, int32_t y) {
        // Stops the whole walk. Pictures already stepped are still drawn below; the others keep
        // their start times and wait for a later tick.
        if (engine.host.eventWaiting()) return false;
        changed |= animatePlacedPicture(engine, picture, x, y, now);
        return true;
    });
    if (!changed) return;
    // The rectangle may also hold marks left by earlier commands, which are then shown along with
    // this step. When no cell changed it is left untouched.
    DirtyRect area = engine.screen.dirtyRect;
    composeScene(engine, area);
    runEffect(engine, kEffectInstant, area);
    engine.screen.dirtyRect = DirtyRect{};
}

void addNextAnimationChange(const Engine& engine, Deadline& deadline) {
    forEachAnimated(engine, [&](const Picture& picture, int32_t, int32_t) {
        addNextCellChange(picture, deadline);
        return true;
    });
}

}  // namespace velkan
