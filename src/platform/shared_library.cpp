/*
 * Opens plug-in libraries with dlopen, looks up their entry points and closes them. The game
 * directory turns each candidate name into a disk path first, so a name it cannot find never
 * reaches the loader.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/game_files.h"

namespace velkan {
namespace {

constexpr const char* kSharedLibrarySuffix = ".so";

void* openFile(const std::string& path) {
    // A name without a slash would send dlopen to the library search path.
    std::string explicitPath = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW makes unresolved functions fail here, while openPluginLibrary can still try its
    // next candidate.
    return ::dlopen(explicitPath.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

void* openPluginLibrary(const GameDirectory& gameDir, std::string_view name) {
    for (const std::string& candidate :
         {std::string(name), std::string(name) + kSharedLibrarySuffix}) {
        auto path = gameDir.find(candidate);
        if (!path) continue;
        if (void* library = openFile(*path)) return library;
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
