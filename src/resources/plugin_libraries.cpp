/*
 * Keeps plug-in library handles by name, including null ones for failed loads, and closes the
 * loaded ones on destruction.
 */
#include "resources/plugin_libraries.h"

#include "platform/shared_library.h"
#include "resources/resource_constants.h"

namespace velkan {

PluginLibraries::~PluginLibraries() {
    for (const Slot& slot : slots_) {
        if (slot.library) closeSharedLibrary(slot.library);
    }
}

void* PluginLibraries::obtain(Host& host, const GameDirectory& gameDir, std::string_view name) {
    for (const Slot& slot : slots_) {
        if (slot.name == name) return slot.library;
    }
    // Tested after the search, so names already in the table still resolve when it is full.
    if (slots_.size() == kPluginLibrarySlots) return nullptr;
    slots_.push_back({std::string(name), openPluginLibrary(host, gameDir, name)});
    return slots_.back().library;
}

}  // namespace velkan
