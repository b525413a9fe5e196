#pragma once
#include <string_view>

namespace velkan {

struct Engine;

using CommandHandler = void (*)(Engine& engine, bool definitionPhase);

struct CommandEntry {
    CommandHandler handler;
    bool definitionOnly;  // found only while the definition block runs
};

// The handler registered under an exact lower-case name, or null.
const CommandEntry* findCommand(std::string_view name);

}  // namespace velkan
