#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "persist/name_log.h"
#include "persist/persist_constants.h"
#include "text/text_constants.h"

namespace velkan {

struct PersistState {
    // One bit per byte offset of the script; empty when read marks are not kept.
    std::vector<uint8_t> readMarks;
    NameLog labelLog;  // kept always, stored only with `labellog`
    NameLog fileLog;   // kept and stored with `filelog`
    // Once on, on until the program ends.
    bool labelLogOn = false;
    bool fileLogOn = false;
    // The log files were read after a definition block; until then writing
    // them would replace what they held with this run's few names.
    bool logFilesRead = false;
    bool saveEnabled = true;  // `saveon` / `saveoff`
    // The state at the last save point, in the save file's format: the
    // buffer up to saveImageLength, which is 0 before the first one.
    std::vector<uint8_t> saveImage;
    size_t saveImageLength = 0;
    int32_t saveSlotCount = kDefaultSaveSlotCount;  // `savenumber`
    bool globalVariablesOn = false;                 // `globalon`, until the program ends
    // Files that could be written nowhere and were reported, once each.
    std::set<std::string, std::less<>> writeFailuresReported;
};

}  // namespace velkan
