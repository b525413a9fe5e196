#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/limits.h"

namespace velkan {

struct ScriptEngine;

// The limits `intlimit` puts on numeric variables. A variable whose upper
// bound is -1 is free and its lower bound is ignored.
class VariableBounds {
public:
    VariableBounds() { clear(); }
    // Every variable free again (each program start and full restart).
    void clear();
    void set(int number, int32_t lower, int32_t upper);
    // Clamps every limited variable: first to the upper bound, then to the
    // lower one, so a lower bound above the upper bound wins.
    void apply(std::array<int32_t, kVariableCount>& numeric) const;

private:
    std::array<int32_t, kVariableCount> lower_;
    std::array<int32_t, kVariableCount> upper_;
    // The limited variables in ascending order: the pass over all 4096
    // leaves the free ones alone, so only these need a visit.
    std::vector<int> limited_;
};

// The bounds pass over all numeric variables.
void runBoundsPass(ScriptEngine& engine);
// Stores a command's numeric result and runs the bounds pass.
void storeBounded(ScriptEngine& engine, int number, int32_t value);

// `intlimit number, lower, upper`.
void commandIntlimit(ScriptEngine& engine);

}  // namespace velkan
