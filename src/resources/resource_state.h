#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "resources/archive_file.h"
#include "resources/plugin_libraries.h"

namespace velkan {

struct ResourceState {
    // This run's private directory for extracted members; empty until made.
    std::string tempDir;
    // `vka`: the archive set is searched. Lasts for the whole process.
    bool archiveMode = false;
    // `arc`: "archive|plug-in", lowered, in registration order.
    std::vector<std::string> archiveBindings;
    PluginLibraries pluginLibraries;
    ArchiveIndexCache archiveIndexes;
    // Numbers the temporary copies' directories.
    uint64_t copiesMade = 0;
};

}  // namespace velkan
