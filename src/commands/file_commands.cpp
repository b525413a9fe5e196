/*
 * Creates and removes files that the script names. Both commands read a name, pass it through one
 * shared check, and return without touching the disk when the check refuses it.
 */
#include "commands/file_commands.h"

#include <iostream>
#include <optional>

#include "base/encoding.h"
#include "engine/readers.h"
#include "platform/game_files.h"
#include "program/engine.h"

namespace velkan {
namespace {

// An empty name is refused too, with the same message as one that leaves the directory.
std::optional<std::string> nameInGameDir(const Engine& engine, const std::string& name) {
    if (!name.empty() && staysInGameDir(name)) return name;
    std::cerr << "velkan: " << engine.exec.command << ": \"" << sjisToUtf8(name)
              << "\" is outside the game directory; nothing done\n";
    return std::nullopt;
}

}  // namespace

void commandFilecreate(Engine& engine) {
    auto name = nameInGameDir(engine, readString(engine));
    if (!name) return;
    engine.gameDir.writeFile(*name, {});
}

void commandFileremove(Engine& engine) {
    auto name = nameInGameDir(engine, readString(engine));
    if (!name) return;
    engine.gameDir.removeFile(*name);
}

}  // namespace velkan
