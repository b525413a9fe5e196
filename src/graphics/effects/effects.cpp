/*
 * Carries composed areas of sceneBuffer onto the window with a transition chosen by kind, and
 * reads the definitions of such transitions from commands. commandEffect fills effectTable, which
 * the numbered runEffect looks up, while runEffectArgument accepts either a number or a definition
 * given in place. Both ways end in the runEffect that takes an Effect: it plays the transition
 * through runKind, then copies the finished area into frontBuffer and windowSurface. The scene has
 * to be composed beforehand, because runEffect takes sceneBuffer as it stands.
 */
#include "graphics/effects/effects.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "graphics/effects/effect_kinds.h"
#include "graphics/scene/composition.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr int32_t kFirstLineKind = 2;
constexpr int32_t kLastLineKind = 9;
constexpr int32_t kFirstSlideKind = 11;
constexpr int32_t kLastSlideKind = 14;

bool definedNumber(int32_t number) {
    return number >= 0 && number < kEffectTableSize;
}

// The area in exclusive coordinates, cut to the screen.
Rect effectArea(const Engine& engine, std::optional<DirtyRect> area) {
    if (!area) return Rect{0, 0, engine.screen.screenWidth, engine.screen.screenHeight};
    // DirtyRect includes its right and bottom edges and Rect does not, so an area from 0 to 9
    // becomes 0 to 10.
    return cutToScreen(engine, Rect{area->left, area->top, area->right + 1, area->bottom + 1});
}

// Slides and mosaics are not given the area, as they work on the whole screen. An instant effect
// does nothing here: the copy that follows in runEffect is its whole work.
void runKind(Engine& engine, const Effect& effect, int32_t durationMs, const Rect& area) {
    const int32_t kind = effect.kind;
    if (kind >= kFirstLineKind && kind <= kLastLineKind) {
        runLineEffect(engine, kind, durationMs, area);
    } else if (kind >= kFirstSlideKind && kind <= kLastSlideKind) {
        runSlideEffect(engine, kind, durationMs);
    } else if (kind == kEffectCrossFade) {
        runCrossFade(engine, durationMs, area);
    } else if (kind == kEffectMaskWipe || kind == kEffectSoftMask) {
        runMaskEffect(engine, kind, durationMs, effect.mask, area);
    } else if (kind == kEffectMosaicOut || kind == kEffectMosaicIn) {
        runMosaic(engine, kind, durationMs);
    } else if (kind != kEffectInstant) {
        reportError(engine, "エラー",
                    "不正なエフェクト番号です。EFFECT命令をチェックしてください。");
    }
}

// The rest of an effect definition after its kind: a duration unless the
// kind is instant, a mask for the mask kinds.
Effect readEffectDefinition(Engine& engine) {
    Effect effect;
    effect.kind = readNumber(engine);
    if (effect.kind == kEffectInstant) return effect;
    effect.durationMs = readNumberAfterComma(engine);
    if (effect.kind == kEffectMaskWipe || effect.kind == kEffectSoftMask) {
        effect.mask = readStringAfterComma(engine);
    }
    return effect;
}

}  // namespace

// The blank time set by effectblank is not touched here.
void resetEffectTable(Engine& engine) {
    EffectState& effects = engine.effects;
    effects.effectTable = builtInEffects();
    effects.windowEffect = Effect{kEffectInstant, 0, {}};
}

void runEffect(Engine& engine, const Effect& effect, std::optional<DirtyRect> area) {
    if (effect.kind == kEffectUndefined) {
        reportError(engine, "エラー", kUndefinedEffectMessage);
    }
    if (effect.kind == kEffectNone) return;
    Rect rect = effectArea(engine, area);
    // Emptied only after rect has been worked out, since callers pass dirtyRect itself as the
    // area.
    engine.screen.dirtyRect = DirtyRect{};
    int32_t durationMs = effect.durationMs;
    if (engine.input.skipMode) durationMs /= 2;
    runKind(engine, effect, durationMs, rect);
    if (effect.kind == kEffectMosaicOut) return;  // it stays in blocks, and has paused
    // The mosaic covered the whole screen, so the final copy must too, or blocks would remain
    // outside the area.
    if (effect.kind == kEffectMosaicIn) rect = effectArea(engine, std::nullopt);
    // The new picture goes into frontBuffer and onto the window band by
    // band, each read once while it is in the cache.
    ScreenState& screen = engine.screen;
    drawFrameOnWindow(engine, rect, [&](const Rect& band) {
        copyArea(screen.sceneBuffer, screen.frontBuffer, band);
        copyArea(screen.sceneBuffer, screen.windowSurface, band);
    });
    // The pause applies to every kind that reaches this point except the instant one.
    if (effect.kind != kEffectInstant) engine.host.clock().sleepMs(engine.effects.effectBlankMs);
}

void runEffect(Engine& engine, int32_t effectNumber, const DirtyRect& area) {
    // Numbers outside the table share this entry, whose default kind is kEffectUndefined, and so
    // meet the same error as a table entry that was not defined.
    static const Effect undefined;
    runEffect(engine,
              definedNumber(effectNumber) ? engine.effects.effectTable[effectNumber] : undefined,
              area);
}

void runEffectArgument(Engine& engine, int32_t number) {
    // A comma after the number means it is a kind with its own duration; without one it is an
    // index into effectTable.
    if (commaFollows(engine)) {
        Effect direct{number, 0, {}};
        direct.durationMs = readNumberAfterComma(engine);
        if (commaFollows(engine)) {
            direct.mask = readStringAfterComma(engine);
        }
        composeScene(engine, engine.screen.dirtyRect);
        runEffect(engine, direct, engine.screen.dirtyRect);
        return;
    }
    // Returns before composing, so dirtyRect keeps its area and later changes can add to it.
    if (number == 0) return;
    composeScene(engine, engine.screen.dirtyRect);
    runEffect(engine, number, engine.screen.dirtyRect);
}

void commandEffect(Engine& engine) {
    int32_t number = readNumber(engine);
    if (number < kFirstUserEffect || number >= kEffectTableSize) {
        reportError(engine, "パラメータエラー", "effect命令の第一パラメータは2～255です。");
    }
    expectComma(engine);
    // The whole entry is replaced, so a redefinition keeps no mask or duration from the earlier
    // one.
    engine.effects.effectTable[number] = readEffectDefinition(engine);
}

void commandEffectblank(Engine& engine) {
    engine.effects.effectBlankMs = readNumber(engine);
}

void commandWindoweffect(Engine& engine) {
    engine.effects.windowEffect = readEffectDefinition(engine);
}

}  // namespace velkan
