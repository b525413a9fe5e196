#pragma once
#include <optional>

#include "graphics/effects/effect_state.h"
#include "graphics/scene/screen.h"

namespace velkan {

struct Engine;

// Every initialisation pass: only effects 0 and 1 are defined, the window
// effect is instant.
void resetEffectTable(Engine& engine);

// Carries an area (inclusive; none: the whole screen) of sceneBuffer onto the
// window and into frontBuffer with the effect, and empties dirtyRect. The
// caller has composed the area.
void runEffect(Engine& engine, const Effect& effect, std::optional<DirtyRect> area);
// The same with the effect a number of effectTable stands for (1 is instant).
void runEffect(Engine& engine, int32_t effectNumber, const DirtyRect& area);

// The rest of the effect argument that ends a scene command, whose number
// has been read: an effect number, or a kind given directly with its
// duration and mask. Composes dirtyRect and presents it (effect 0 leaves it
// for a later presentation).
void runEffectArgument(Engine& engine, int32_t number);

// `effect`, `effectblank`, `windoweffect`.
void commandEffect(Engine& engine);
void commandEffectblank(Engine& engine);
void commandWindoweffect(Engine& engine);

}  // namespace velkan
