#pragma once
#include <cstdint>
#include <vector>

#include "persist/name_log.h"

namespace velkan {

struct PersistState {
    // One bit per byte offset of the script; empty when read marks are not kept.
    std::vector<uint8_t> readMarks;
    NameLog labelLog;
    NameLog fileLog;
    bool saveEnabled = true;  // `saveon` / `saveoff`
};

}  // namespace velkan
