#pragma once
#include <string_view>

namespace velkan {

struct Engine;

// Plays the movie over the whole window and returns when it has ended, or
// at a left click when `clickSkips`. The window's own painting waits
// meanwhile.
void playAvi(Engine& engine, std::string_view name, bool clickSkips);
// Stops and closes the movie playing, if one is.
void stopMovie(Engine& engine);
void deleteMovieCopy(Engine& engine);

}  // namespace velkan
