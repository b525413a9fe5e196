/*
 * Carries out the script commands that load, remove, show, move and animate sprites. Each command
 * reads its arguments from the script in order, changes entries of engine.sprites.spriteTable and
 * marks the touched screen areas dirty; nothing is drawn here, the marks wait for a later
 * composition. The area a sprite leaves is marked while its old picture and position still stand,
 * so marking comes before such a change, and again after it where the sprite lands elsewhere. An
 * empty name means that a sprite is not defined.
 */
#include "graphics/sprites/sprite_commands.h"

#include <algorithm>

#include "engine/error_report.h"
#include "engine/readers.h"
#include "engine/text_format.h"
#include "graphics/loading/picture_loader.h"
#include "graphics/scene/composition.h"
#include "graphics/scene/text_window_layer.h"
#include "graphics/sprites/sprites.h"
#include "program/engine.h"

namespace velkan {
namespace {

void markSpriteDirty(Engine& engine, const Sprite& sprite) {
    markPictureDirty(engine, sprite.picture, sprite.x, sprite.y);
}

void markIfVisible(Engine& engine, const Sprite& sprite) {
    if (sprite.visible != 0) markSpriteDirty(engine, sprite);
}

Sprite& readSprite(Engine& engine) {
    return spriteNumbered(engine, readNumber(engine));
}

Sprite& readDefinedSprite(Engine& engine) {
    int32_t number = readNumber(engine);
    Sprite* sprite = number >= 0 && number < kSpriteCount
                         ? &engine.sprites.spriteTable[size_t(number)]
                         : nullptr;
    // A number outside the table and an undefined sprite give the same error. The return below
    // relies on reportError not coming back, as sprite may be null here.
    if (!sprite || sprite->name.empty()) {
        reportError(engine, "エラー",
                    formatText("定義されていないスプライト%dを使おうとしました。", number));
    }
    return *sprite;
}

// Positions wrap around like every script number.
int32_t wrappingSum(int32_t a, int32_t b) {
    // Added as unsigned, because signed overflow is undefined: 2147483647 + 1 becomes -2147483648.
    return int32_t(uint32_t(a) + uint32_t(b));
}

// Takes 64 bits so that the sum of a level and a script number reaches the clamp without overflow:
// level 100 with a change of -150 gives -50, stored as 0.
int32_t clampLevel(int64_t level) {
    return int32_t(std::clamp<int64_t>(level, 0, kMaxChannel));
}

// The optional opacity after the last argument; `change` tells how it
// combines with the level the sprite has.
template <typename Combine>
void readOptionalOpacity(Engine& engine, Picture& picture, Combine change) {
    if (!commaFollows(engine)) return;
    picture.alphaLevel = clampLevel(change(picture.alphaLevel, readNumberAfterComma(engine)));
}

void loadSprite(Engine& engine, bool visible) {
    hideTextWindow(engine);
    Sprite& sprite = readSprite(engine);
    expectComma(engine);
    // The old picture's area, marked before loadPicture and the new position replace what it is
    // worked out from.
    if (!sprite.name.empty()) markIfVisible(engine, sprite);
    std::string pictureName = readString(engine);
    int32_t x = readNumberAfterComma(engine);
    int32_t y = readNumberAfterComma(engine);
    sprite.name = pictureName;
    loadPicture(engine, sprite.picture, pictureName);
    noteSpritePicture(engine, sprite);
    sprite.x = x;
    sprite.y = y;
    if (visible) markSpriteDirty(engine, sprite);
    sprite.visible = visible ? 1 : 0;
    readOptionalOpacity(engine, sprite.picture, [](int32_t, int32_t level) { return level; });
}

void removeSprite(Engine& engine, Sprite& sprite) {
    sprite.name.clear();
    // Marked before releasePicture takes the picture away. The visible flag and the position stay
    // as they are; the empty name alone keeps the sprite from being drawn.
    markIfVisible(engine, sprite);
    releasePicture(sprite.picture);
    noteSpritePicture(engine, sprite);
}

// `msp` and `amsp`: `place` makes the new position from the old one and
// the two numbers, `change` the new opacity.
template <typename Place, typename Combine>
void moveSprite(Engine& engine, Place place, Combine change) {
    hideTextWindow(engine);
    Sprite& sprite = readDefinedSprite(engine);
    int32_t first = readNumberAfterComma(engine);
    int32_t second = readNumberAfterComma(engine);
    markIfVisible(engine, sprite);
    place(sprite, first, second);
    markIfVisible(engine, sprite);
    // An opacity argument needs a level to start from, so a picture without one counts as fully
    // opaque: `msp` with -55 then gives kMaxChannel - 55. Without the argument the picture keeps
    // kNoAlphaLevel.
    if (commaFollows(engine) && sprite.picture.alphaLevel == kNoAlphaLevel) {
        sprite.picture.alphaLevel = kMaxChannel;
    }
    readOptionalOpacity(engine, sprite.picture, change);
}

void setSpritesHidden(Engine& engine, bool hidden) {
    // Each sprite's own visible flag is left alone, so resuming brings back just those whose flag
    // is set.
    engine.sprites.spritesHidden = hidden;
    markWholeScreenDirty(engine);
}

}  // namespace

void commandLsp(Engine& engine) {
    loadSprite(engine, true);
}

void commandLsph(Engine& engine) {
    loadSprite(engine, false);
}

void commandCsp(Engine& engine) {
    hideTextWindow(engine);
    int32_t number = readNumber(engine);
    if (number == kAllSprites) {
        for (Sprite& sprite : engine.sprites.spriteTable) removeSprite(engine, sprite);
        return;
    }
    removeSprite(engine, spriteNumbered(engine, number));
}

void commandVsp(Engine& engine) {
    hideTextWindow(engine);
    Sprite& sprite = readDefinedSprite(engine);
    int32_t visible = readNumberAfterComma(engine);
    if (visible == sprite.visible) return;
    sprite.visible = visible;
    // Marked whatever the new value is: after hiding, markIfVisible would skip the area that has
    // to be redrawn without the sprite.
    markSpriteDirty(engine, sprite);
}

void commandCell(Engine& engine) {
    Sprite& sprite = readSprite(engine);
    int32_t cell = readNumberAfterComma(engine);
    if (cell < 0 || cell >= sprite.picture.cellCount) {
        reportError(engine, "エラー", formatText("セル番号%dは範囲外です。", cell));
    }
    sprite.picture.cell = cell;
    // The time starts anew, so an animated picture shows the chosen cell for its full time.
    sprite.picture.animStartTime = engine.host.clock().nowMs();
    markIfVisible(engine, sprite);
}

void commandMsp(Engine& engine) {
    moveSprite(
        engine,
        [](Sprite& sprite, int32_t dx, int32_t dy) {
            sprite.x = wrappingSum(sprite.x, dx);
            sprite.y = wrappingSum(sprite.y, dy);
        },
        [](int32_t level, int32_t change) { return int64_t(level) + change; });
}

void commandAmsp(Engine& engine) {
    moveSprite(
        engine,
        [](Sprite& sprite, int32_t x, int32_t y) {
            sprite.x = x;
            sprite.y = y;
        },
        [](int32_t, int32_t level) { return int64_t(level); });
}

void commandAllsphide(Engine& engine) {
    setSpritesHidden(engine, true);
}

void commandAllspresume(Engine& engine) {
    setSpritesHidden(engine, false);
}

}  // namespace velkan
