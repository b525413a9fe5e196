#pragma once

namespace velkan {

struct Engine;

// The menu bar and timer 1.
void enumerateFonts(Engine& engine);
void startTimer1(Engine& engine);

}  // namespace velkan
