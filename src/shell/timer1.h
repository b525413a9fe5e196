#pragma once

namespace velkan {

struct Engine;

// Timer 1 runs from the end of the first initialisation pass; it is quiet
// while a box waits for the player. Its ticks ask for nothing: looping music
// starts again by itself in the players.
void startTimer1(Engine& engine);
void stopTimer1(Engine& engine);
// Around a box that waits for the player: stops the timer and says whether
// it ran, so that only a running timer starts again.
bool pauseTimer1(Engine& engine);
void resumeTimer1(Engine& engine, bool wasRunning);

}  // namespace velkan
