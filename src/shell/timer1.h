#pragma once

namespace velkan {

struct Engine;

// Timer 1 keeps looping music going; it is quiet while a box is open.
void startTimer1(Engine& engine);
void stopTimer1(Engine& engine);
void timer1Tick(Engine& engine);
// Around a box that waits for the player: stops the timer and says whether
// it ran, so that only a running timer starts again.
bool pauseTimer1(Engine& engine);
void resumeTimer1(Engine& engine, bool wasRunning);

}  // namespace velkan
