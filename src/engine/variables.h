#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/limits.h"
#include "engine/variable_bounds.h"

namespace velkan {

// The two variable banks: 0-199 local to the current game, 200-4095 global.
struct Variables {
    std::array<int32_t, kVariableCount> numeric{};
    std::array<std::string, kVariableCount> strings;
    VariableBounds bounds;
    // Aliases in definition order; the first that matches wins.
    std::vector<std::pair<std::string, int32_t>> numericAliases;
    std::vector<std::pair<std::string, std::string>> stringAliases;
    uint32_t randomState = 0;

    void clearLocal() {
        for (int i = 0; i < kLocalVariableCount; ++i) {
            numeric[i] = 0;
            strings[i].clear();
        }
    }
};

}  // namespace velkan
