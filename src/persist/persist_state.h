#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persist/persist_constants.h"
#include "text/text_constants.h"

namespace velkan {

struct Engine;

struct PersistState {
    // One bit per byte offset of the script; empty when read marks are not kept.
    std::vector<uint8_t> readMarks;
    // `labellog` and `filelog`: whether the logs are stored. Once on, on
    // until the program ends.
    bool labelLogOn = false;
    bool fileLogOn = false;
    // The log files were read after a definition block; until then writing
    // them would replace what they held with this run's few names.
    bool logFilesRead = false;
    bool saveEnabled = true;  // `saveon` / `saveoff`
    // The state at the last save point: what a save holds, copied into an
    // engine of its own; none before the first one.
    std::unique_ptr<Engine> savePoint;
    int32_t saveSlotCount = kDefaultSaveSlotCount;  // `savenumber`
    bool globalVariablesOn = false;                 // `globalon`, until the program ends
    // The player was told that the game directory cannot be written and the
    // files go to the data folder; once a run is enough.
    bool dataFolderMoveReported = false;
};

}  // namespace velkan
