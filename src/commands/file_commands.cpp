#include "commands/file_commands.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

#include "base/encoding.h"
#include "engine/readers.h"
#include "platform/game_files.h"
#include "program/engine.h"

namespace velkan {
namespace {

bool hasDriveLetter(std::string_view name) {
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

std::optional<std::string> nameInGameDir(const Engine& engine, const std::string& name) {
    if (!name.empty() && !hasDriveLetter(name) && staysInGameDir(name)) return name;
    std::cerr << "velkan: " << engine.exec.command << ": \"" << sjisToUtf8(name)
              << "\" is outside the game directory; nothing done\n";
    return std::nullopt;
}

}  // namespace

void commandFilecreate(Engine& engine) {
    auto name = nameInGameDir(engine, readString(engine));
    if (!name) return;
    std::ofstream created(engine.gameDir.pathForWriting(*name), std::ios::trunc);
}

void commandFileremove(Engine& engine) {
    auto name = nameInGameDir(engine, readString(engine));
    if (!name) return;
    if (auto path = engine.gameDir.find(*name)) std::remove(path->c_str());
}

}  // namespace velkan
