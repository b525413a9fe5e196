#pragma once
#include <string_view>

namespace velkan {

struct Engine;

// MP3 music, once or looping; an empty name only stops the one playing.
void playMp3(Engine& engine, std::string_view name, bool loop);
void stopMp3(Engine& engine);

}  // namespace velkan
