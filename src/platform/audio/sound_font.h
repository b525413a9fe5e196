#pragma once
#include <optional>
#include <string>

namespace velkan {

// The General MIDI sound font MIDI music is played with: $VELKAN_SOUNDFONT,
// else "soundfont = PATH" in $XDG_CONFIG_HOME/velkan/velkan.conf, else the
// first installed one of the usual Debian packages.
std::optional<std::string> findSoundFont();

}  // namespace velkan
