#pragma once
#include <cstdint>
#include <vector>

#include "persist/name_log.h"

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
};

}  // namespace velkan
