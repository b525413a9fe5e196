#pragma once
#include <span>
#include <string_view>

namespace velkan {

struct Engine;

using CommandHandler = void (*)(Engine& engine);

struct CommandEntry {
    std::string_view name;
    CommandHandler handler;
    bool definitionOnly;  // found only while the definition block runs
};

// Every command of the language, built or not, each name once.
std::span<const CommandEntry> commandTable();

// The entry of that exact lower-case name if the phase can see it, or null.
const CommandEntry* findCommand(std::string_view name, bool definitionPhase);

}  // namespace velkan
