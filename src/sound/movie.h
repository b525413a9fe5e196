#pragma once

namespace velkan {

struct Engine;

// Movie playback.
// Not built yet: does nothing.
void stopMovie(Engine& engine);
// Not built yet: does nothing.
void deleteMovieCopy(Engine& engine);

}  // namespace velkan
