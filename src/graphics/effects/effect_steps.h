#pragma once
#include <cstdint>

namespace velkan {

struct Engine;

// The pacing every effect shares. The clock's ms wrap like the system's,
// so spans are taken as unsigned differences.
uint32_t stepStart(Engine& engine);
int64_t elapsedSince(Engine& engine, uint32_t startMs);
void sleepUntil(Engine& engine, uint32_t startMs, int64_t ms);
// Gives up the time slice and lets one window message through.
void yieldOnce(Engine& engine);

// Ends a step: yields once, then sleeps out what is left of stepMs. A step
// that overran is not made up for.
void finishStep(Engine& engine, uint32_t startMs, int64_t stepMs);

// Ends a frame of a level-driven effect: yields once and answers how many
// levels the frame's time earned. A frame that earned none sleeps out
// minimumMs from its start and earns one; a slow machine thus drops frames,
// never time.
template <class LevelsForElapsed>
int64_t finishFrame(Engine& engine, uint32_t frameStart, int64_t minimumMs,
                    LevelsForElapsed levelsFor) {
    yieldOnce(engine);
    int64_t levels = levelsFor(elapsedSince(engine, frameStart));
    if (levels > 0) return levels;
    sleepUntil(engine, frameStart, minimumMs);
    return 1;
}

}  // namespace velkan
