#pragma once
#include <cstdint>
#include <string_view>

#include "base/rect.h"

namespace velkan {

struct Engine;

// The effect kinds, grouped by how they draw. Each gets the duration after
// the skip-mode halving and the area cut to the screen; none makes the
// final copy into frontBuffer.

// 2 to 9: lines straight from sceneBuffer, in interleaved bands or a soft wipe.
void runLineEffect(Engine& engine, int32_t kind, int32_t durationMs, const Rect& area);
// 11 to 14: the window's image slides away as strips of the new one come in.
void runSlideEffect(Engine& engine, int32_t kind, int32_t durationMs);
// 10.
void runCrossFade(Engine& engine, int32_t durationMs, const Rect& area);
// 15 and 18, over the tiled mask picture.
void runMaskEffect(Engine& engine, int32_t kind, int32_t durationMs, std::string_view mask,
                   const Rect& area);
// 16 and 17, over the whole screen.
void runMosaic(Engine& engine, int32_t kind, int32_t durationMs);

}  // namespace velkan
