/*
 * Maps command names to their handlers, with a flag on those that belong to the definition block.
 * The map is built on the first lookup and is read-only from then on.
 */
#include "commands/command_table.h"

#include <string>
#include <unordered_map>

#include "commands/game_command.h"
#include "engine/control_flow.h"
#include "graphics/plugin_entries.h"

namespace velkan {
namespace {

constexpr bool kDefinitionOnly = true;
constexpr bool kGeneral = false;

const std::unordered_map<std::string_view, CommandEntry>& commandTable() {
    static const std::unordered_map<std::string_view, CommandEntry> table = {
        {"end", {commandEnd, kGeneral}},
        {"game", {commandGame, kDefinitionOnly}},
        {"spi", {commandSpi, kDefinitionOnly}},
    };
    return table;
}

}  // namespace

const CommandEntry* findCommand(std::string_view name) {
    const auto& table = commandTable();
    auto it = table.find(name);
    // The pointer stays good for the rest of the run, because the static map never changes.
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace velkan
