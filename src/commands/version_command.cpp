/*
 * Gives the script a fixed interpreter version number, stored through the same bounds handling as
 * other numeric results.
 */
#include "commands/version_command.h"

#include "engine/readers.h"
#include "engine/variable_bounds.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr int32_t kInterpreterVersion = 192;

}  // namespace

void commandGetversion(Engine& engine) {
    int number = readNumericDestination(engine, "getversionの第一引数は数字変数です。");
    storeBounded(engine, number, kInterpreterVersion);
}

}  // namespace velkan
