#pragma once
#include "program/engine.h"

namespace velkan::bench {

inline constexpr int kSceneWidth = 800;
inline constexpr int kSceneHeight = 600;

// Bytes of a pattern that no flat colour repeats.
void fillPattern(DibImage& image, int seed);

// An 800 x 600 screen with the three standing pictures as games have them:
// opaque figures with a soft edge a few pixels wide, clear around them.
void setUpStandingScene(Engine& engine);

}  // namespace velkan::bench
