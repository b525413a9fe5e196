#pragma once

namespace velkan {

struct Engine;

// The menu bar and timer 1.
// Not built yet: does nothing.
void enumerateFonts(Engine& engine);
// Not built yet: does nothing.
void startTimer1(Engine& engine);

}  // namespace velkan
