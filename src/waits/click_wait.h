#pragma once
#include <cstdint>

namespace velkan {

struct Engine;

// The click-wait cursors of a new game: the default pictures and settings.
void loadClickWaitCursors(Engine& engine);

// Waits for the player at a click or page wait (clickWaitKind and the cursor
// position set by the caller) or at `click`: skip mode, automatic mode and
// automatic clicking end it too.
void waitForClick(Engine& engine);

// Whether automatic mode ends a wait begun at t0: its time has passed and no
// wave or voice still plays.
bool autoModeEnds(Engine& engine, uint32_t t0, uint32_t now);
// How long an automatic-mode wait lasts at least.
int64_t autoModeSpan(const Engine& engine);

// Pending button releases and typed characters, taken out unhandled: a click
// given before a wait began does not end it.
void discardPendingClicks(Engine& engine);

}  // namespace velkan
