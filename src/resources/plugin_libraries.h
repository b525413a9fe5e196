#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velkan {

class GameDirectory;
class Host;

// The one table of plug-in libraries (picture, archive and sound plug-ins),
// each loaded once under its exact name and kept until the process ends.
class PluginLibraries {
public:
    PluginLibraries() = default;
    ~PluginLibraries();
    PluginLibraries(const PluginLibraries&) = delete;
    PluginLibraries& operator=(const PluginLibraries&) = delete;

    // The library named exactly so, loaded into the first free slot on first
    // use, if the player agrees. Null when it could not be loaded or was
    // refused (its slot keeps the name, so it is neither tried nor asked
    // about again) or when every slot holds another name.
    void* obtain(Host& host, const GameDirectory& gameDir, std::string_view name);
    size_t slotsUsed() const { return slots_.size(); }

private:
    struct Slot {
        std::string name;
        void* library;
    };
    std::vector<Slot> slots_;
};

}  // namespace velkan
