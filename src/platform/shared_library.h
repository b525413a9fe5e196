#pragma once
#include <string_view>

#include "platform/game_files.h"

namespace velkan {

class Host;

// Plug-in libraries that a game names. The name is a file inside the game
// directory, found like every loose file; failing that (or when that file
// does not load), the name with ".so" added. Nothing outside the game
// directory and no library search path is used, and a library loads only
// with the player's consent. Null when none loads.
void* openPluginLibrary(Host& host, const GameDirectory& gameDir, std::string_view name);
// The exported entry point, or null.
void* findLibraryEntry(void* library, const char* entryName);
void closeSharedLibrary(void* library);

}  // namespace velkan
