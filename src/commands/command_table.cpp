#include "commands/command_table.h"

#include <string>
#include <unordered_map>

#include "commands/game_command.h"
#include "engine/control_flow.h"
#include "resources/archive_commands.h"

namespace velkan {
namespace {

constexpr bool kDefinitionOnly = true;
constexpr bool kGeneral = false;

const std::unordered_map<std::string_view, CommandEntry>& commandTable() {
    static const std::unordered_map<std::string_view, CommandEntry> table = {
        {"arc", {commandArc, kDefinitionOnly}},
        {"end", {commandEnd, kGeneral}},
        {"game", {commandGame, kDefinitionOnly}},
        {"vka", {commandVka, kDefinitionOnly}},
    };
    return table;
}

}  // namespace

const CommandEntry* findCommand(std::string_view name) {
    const auto& table = commandTable();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace velkan
