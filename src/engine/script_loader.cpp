#include "engine/script_loader.h"

#include <span>

#include "engine/error_report.h"
#include "engine/script_engine.h"
#include "engine/script_keys.h"
#include "engine/text_format.h"
#include "platform/game_files.h"

namespace velkan {
namespace {

constexpr char kEndOfFileByte = 0x1A;  // Ctrl-Z ends a file read as text
constexpr std::string_view kLargeScreenMarker = ";mode800";

[[noreturn]] void reportTooLong(ScriptEngine& engine) {
    reportError(engine, "エラー", "シナリオが長すぎます。");
}

// The bytes a text-mode read delivers: CR LF becomes LF, Ctrl-Z ends the text.
std::string readAsText(std::span<const uint8_t> bytes, size_t limit) {
    std::string out;
    for (size_t i = 0; i < bytes.size() && out.size() < limit; ++i) {
        char byte = char(bytes[i]);
        if (byte == kEndOfFileByte) break;
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out += byte;
    }
    return out;
}

void loadNumberedFiles(ScriptEngine& engine) {
    ScriptStore& script = engine.script;
    for (int n = 0; n < kScriptFileCount; ++n) {
        auto bytes = engine.gameDir.read(formatText("%d.txt", n));
        if (!bytes) {
            script.fileEndOffsets[n] = kNoScriptFile;
            continue;
        }
        size_t room = size_t(kScriptCapacity - 1) - script.text.size();
        script.text += readAsText(*bytes, room);
        script.fileEndOffsets[n] = int32_t(script.text.size());
        script.text += '\n';
        script.scriptLength = int32_t(script.text.size());
        if (script.text.size() >= size_t(kScriptCapacity)) reportTooLong(engine);
    }
}

void loadScrambledFile(ScriptEngine& engine, const char* fileName, std::span<const uint8_t> key) {
    ScriptStore& script = engine.script;
    auto bytes = engine.gameDir.read(fileName);
    if (!bytes) return;  // vanished since it was seen: an empty script
    if (bytes->size() + 1 >= size_t(kScriptCapacity)) reportTooLong(engine);
    applyKey(*bytes, key);
    script.text.assign(bytes->begin(), bytes->end());
    script.text += '\n';
}

}  // namespace

void loadScript(ScriptEngine& engine) {
    ScriptStore& script = engine.script;
    script.text.clear();
    script.scriptLength = 0;
    script.scriptCursor = 0;
    if (engine.gameDir.exists("0.txt")) {
        script.source = ScriptSource::NumberedFiles;
    } else if (engine.gameDir.exists(kFiveByteKeyFile)) {
        script.source = ScriptSource::FiveByteKey;
    } else if (engine.gameDir.exists(kOneByteKeyFile)) {
        script.source = ScriptSource::OneByteKey;
    } else {
        script.source = ScriptSource::NumberedFiles;
    }
    switch (script.source) {
        case ScriptSource::NumberedFiles:
            loadNumberedFiles(engine);
            break;
        case ScriptSource::FiveByteKey:
            loadScrambledFile(engine, kFiveByteKeyFile, kFiveByteKey);
            break;
        case ScriptSource::OneByteKey:
            loadScrambledFile(engine, kOneByteKeyFile, std::span(&kOneByteKey, 1));
            break;
    }
    script.scriptLength = int32_t(script.text.size());
    script.largeScreen = script.text.starts_with(kLargeScreenMarker);
}

}  // namespace velkan
