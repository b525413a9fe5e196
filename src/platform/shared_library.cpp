/*
 * Loads a game's plug-in in three gates: the name must pass namesInsideGame, a file must be found
 * for it, and obtainConsent must agree before dlopen runs any of the library's code. The returned
 * handle belongs to the caller, who looks entries up with it and then hands it to
 * closeSharedLibrary.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

#include <iostream>
#include <string>

#include "base/encoding.h"
#include "platform/consent.h"
#include "platform/game_files.h"

namespace velkan {
namespace {

constexpr const char* kSharedLibrarySuffix = ".so";

void warnNotLoaded(std::string_view name) {
    std::cerr << "velkan: the plug-in \"" << sjisToUtf8(name)
              << "\" is not inside the game directory; not loaded\n";
}

}  // namespace

void* openPluginLibrary(Host& host, const GameDirectory& gameDir, std::string_view name) {
    if (name.empty()) return nullptr;
    if (!namesInsideGame(name)) {
        warnNotLoaded(name);
        return nullptr;
    }
    for (const std::string& candidate :
         {std::string(name), std::string(name) + kSharedLibrarySuffix}) {
        auto path = fileInsideGame(gameDir, candidate);
        if (!path) continue;
        // A refusal ends the search, so the suffixed name is not tried after it; only a missing
        // file or failed load moves on.
        if (!obtainConsent(host, gameDir, ConsentKind::Plugin, nameInGame(gameDir, *path))) {
            return nullptr;
        }
        // The path is absolute: dlopen searches nothing.
        if (void* library = ::dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
    }
    return nullptr;
}

void* findLibraryEntry(void* library, const char* entryName) {
    return ::dlsym(library, entryName);
}

void closeSharedLibrary(void* library) {
    ::dlclose(library);
}

}  // namespace velkan
