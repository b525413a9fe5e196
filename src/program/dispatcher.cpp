#include "program/dispatcher.h"

#include <string>

#include "engine/error_report.h"
#include "engine/script_messages.h"
#include "engine/text_format.h"
#include "graphics/scene/composition.h"
#include "program/command_table.h"
#include "program/engine.h"
#include "program/program.h"
#include "sound/music.h"

namespace velkan {
namespace {

// A word that is no command but begins with 'v' names a voice file: vhello
// plays "voice\hello.wav" once, until the next click.
void playVoice(Engine& engine, std::string_view name) {
    std::string file = formatText("voice\\%s.wav", std::string(name.substr(1)).c_str());
    engine.input.stopWaveOnClick = true;
    playWave(engine, file, false);
}

}  // namespace

void dispatchCommand(Engine& engine, std::string_view name) {
    if (engine.exec.resetRequested) {
        resetGame(engine);
        return;
    }
    const CommandEntry* entry = findCommand(name, engine.exec.definitionPhase);
    if (entry) {
        sceneChanged(engine);  // what a command does to the screen is its own
        engine.exec.command = entry->name;
        entry->handler(engine);
        return;
    }
    if (!entry && name.starts_with('v')) {
        playVoice(engine, name);
        return;
    }
    reportIllegalCommand(engine, name);
}

void reportIllegalCommand(Engine& engine, std::string_view name) {
    reportError(engine, "構文エラー",
                formatText(kIllegalCommandMessage, std::string(name).c_str()));
}

}  // namespace velkan
