#include "commands/lookup_commands.h"

#include "commands/ini_profile.h"
#include "engine/readers.h"
#include "program/engine.h"

namespace velkan {

void commandGetini(Engine& engine) {
    int number = readStringDestination(engine, "getiniの第一引数は文字変数です。");
    std::string file = readStringAfterComma(engine);
    std::string section = readStringAfterComma(engine);
    std::string key = readStringAfterComma(engine);
    auto bytes = engine.gameDir.read(file);
    std::string_view text =
        bytes ? std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())
              : std::string_view();
    engine.vars.strings[number] = iniValue(text, section, key);
}

void commandGetreg(Engine& engine) {
    int number = readStringDestination(engine, "getregの第一引数は文字変数です。");
    readStringAfterComma(engine);
    readStringAfterComma(engine);
    engine.vars.strings[number].clear();
}

}  // namespace velkan
