#pragma once

namespace velkan {

struct Engine;

// Movie playback.
void stopMovie(Engine& engine);
void deleteMovieCopy(Engine& engine);

}  // namespace velkan
