#pragma once
#include <string_view>

#include "platform/game_files.h"

namespace velkan {

// Plug-in libraries that a game names. The name is a file of the game
// directory, found like every loose file; failing that (or when that file
// does not load), the name with ".so" added. The system's library search
// path is never used. Null when neither loads.
void* openPluginLibrary(const GameDirectory& gameDir, std::string_view name);
// The exported entry point, or null.
void* findLibraryEntry(void* library, const char* entryName);
void closeSharedLibrary(void* library);

}  // namespace velkan
