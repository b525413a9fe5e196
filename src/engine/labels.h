#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velkan {

struct ScriptEngine;

struct LabelEntry {
    int32_t position;  // where execution continues after the label
    std::string name;  // lower case, without '*'
};

// Every label of the script in script order, with a name index.
struct LabelIndex {
    std::vector<LabelEntry> entries;
    std::unordered_map<std::string, size_t> byName;

    const LabelEntry* find(std::string_view lowerCaseName) const;
};

void buildLabelIndex(ScriptEngine& engine);
const LabelEntry* findLabel(const ScriptEngine& engine, std::string_view name);
// Moves scriptCursor to the label and records it in the label log; a missing
// label is fatal.
void jumpToLabel(ScriptEngine& engine, std::string_view name);

std::string toLowerAscii(std::string_view text);

}  // namespace velkan
