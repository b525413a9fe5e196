/*
 * Keeps two version lines in the shell state, filled with defaults or by the script, and shows
 * them on two rows of a message box. In debug mode the same entry asks for a variable's number and
 * a value instead and writes the value into the numeric bank.
 */
#include "shell/version_box.h"

#include <cstdlib>

#include "engine/limits.h"
#include "engine/readers.h"
#include "engine/text_format.h"
#include "engine/variable_bounds.h"
#include "platform/ui_texts.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr size_t kVersionLineLength = 255;
constexpr int32_t kInterpreterVersion = 192;

std::string versionLine(std::string text) {
    // The limit counts bytes: a text of 300 keeps its first 255.
    if (text.size() > kVersionLineLength) text.resize(kVersionLineLength);
    return text;
}

// Lets a game's author set a numeric variable while playing; a number
// outside the banks is refused.
void runVariableSetter(Engine& engine) {
    auto number = engine.host.inputText("");
    // A prompt that gives no text ends the setter before anything is written.
    if (!number) return;
    auto value = engine.host.inputText("");
    if (!value) return;
    long n = std::strtol(number->c_str(), nullptr, 10);
    // Checked while still a long: strtol saturates on a number too long to fit, so that one is
    // refused here as well.
    if (n < 0 || n >= kVariableCount) return;
    engine.vars.numeric[n] = int32_t(std::strtol(value->c_str(), nullptr, 10));
}

}  // namespace

void setDefaultVersionLines(Engine& engine) {
    engine.shell.versionLines[0] = "velkan";
    engine.shell.versionLines[1] = "Version " VELKAN_VERSION;
}

void showVersionBox(Engine& engine) {
    if (engine.shell.debugMode) {
        runVariableSetter(engine);
        return;
    }
    const auto& lines = engine.shell.versionLines;
    engine.host.messageBox(uiText(UiText::VersionTitle, engine.host.playerLanguage()),
                           formatText("%s\n%s", lines[0].c_str(), lines[1].c_str()));
}

void commandVersionstr(Engine& engine) {
    engine.shell.versionLines[0] = versionLine(readString(engine));
    engine.shell.versionLines[1] = versionLine(readStringAfterComma(engine));
}

void commandGetversion(Engine& engine) {
    int number = readNumericDestination(engine, "getversionの第一引数は数字変数です。");
    storeBounded(engine, number, kInterpreterVersion);
}

}  // namespace velkan
