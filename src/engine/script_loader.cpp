/*
 * Loads the whole script from the game directory into the engine's ScriptStore, either from
 * numbered text files joined in order or from one scrambled file. Each source is read as bytes,
 * turned into Shift-JIS by decodeScriptSource and appended, while ScriptReading collects which
 * sources were UTF-8 and where characters could not be written. readScript hands those notes to
 * its caller; loadScript instead stops at the first unwritable character. Both stop at a script
 * that reaches kScriptCapacity.
 */
#include "engine/script_loader.h"

#include <limits>
#include <span>

#include "engine/error_report.h"
#include "engine/script_encoding.h"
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
        // Only the CR of a pair is skipped: its LF is added on the next turn, and a lone CR stays
        // in the text.
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out += byte;
    }
    return out;
}

// Appends the source's text, at most room bytes of it, in Shift-JIS.
void appendSource(ScriptStore& script, ScriptReading& reading, const std::string& name,
                  std::string bytes, size_t room) {
    DecodedSource source = decodeScriptSource(std::move(bytes));
    if (source.encoding == ScriptEncoding::Utf8) reading.utf8Files.push_back(name);
    size_t start = script.text.size();
    // Offsets count within this source, so the length already loaded is added: offset 5 in a file
    // appended at 100 becomes 105. Characters beyond room are not appended, so they are not listed
    // either.
    for (const UnwritableCharacter& character : source.unwritable) {
        if (character.offset < room) {
            reading.unwritable.push_back({start + character.offset, character.codePoint});
        }
    }
    script.text.append(source.text, 0, room);
}

void loadNumberedFiles(ScriptEngine& engine, ScriptReading& reading) {
    ScriptStore& script = engine.script;
    for (int n = 0; n < kScriptFileCount; ++n) {
        std::string name = formatText("%d.txt", n);
        auto bytes = engine.gameDir.read(name);
        if (!bytes) {
            script.fileEndOffsets[n] = kNoScriptFile;
            continue;
        }
        // Leaves one byte for the LF. A file that fills the room brings the text to
        // kScriptCapacity - 1, and its LF then trips the check below, so a cut file is not taken
        // for a whole one. That check also keeps this subtraction from wrapping on the next turn.
        size_t room = size_t(kScriptCapacity - 1) - script.text.size();
        appendSource(script, reading, name, readAsText(*bytes, std::numeric_limits<size_t>::max()),
                     room);
        // This is the offset of the added LF: with "abc" in 0.txt it is 3, and the next file
        // starts at 4.
        script.fileEndOffsets[n] = int32_t(script.text.size());
        script.text += '\n';
        script.scriptLength = int32_t(script.text.size());
        if (script.text.size() >= size_t(kScriptCapacity)) reportTooLong(engine);
    }
}

void loadScrambledFile(ScriptEngine& engine, ScriptReading& reading, const char* fileName,
                       std::span<const uint8_t> key) {
    ScriptStore& script = engine.script;
    auto bytes = engine.gameDir.read(fileName);
    if (!bytes) return;  // vanished since it was seen: an empty script
    applyKey(*bytes, key);
    appendSource(script, reading, fileName, std::string(bytes->begin(), bytes->end()),
                 std::numeric_limits<size_t>::max());
    if (script.text.size() + 1 >= size_t(kScriptCapacity)) reportTooLong(engine);
    script.text += '\n';
}

}  // namespace

ScriptReading readScript(ScriptEngine& engine) {
    ScriptReading reading;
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
        // With neither 0.txt nor a scrambled file the other numbers are still tried, so a lone
        // 1.txt loads.
        script.source = ScriptSource::NumberedFiles;
    }
    switch (script.source) {
        case ScriptSource::NumberedFiles:
            loadNumberedFiles(engine, reading);
            break;
        case ScriptSource::FiveByteKey:
            loadScrambledFile(engine, reading, kFiveByteKeyFile, kFiveByteKey);
            break;
        case ScriptSource::OneByteKey:
            loadScrambledFile(engine, reading, kOneByteKeyFile, std::span(&kOneByteKey, 1));
            break;
    }
    script.scriptLength = int32_t(script.text.size());
    // decodeScriptSource drops a byte-order mark, so the marker is found at offset 0 in a marked
    // UTF-8 file too.
    script.largeScreen = script.text.starts_with(kLargeScreenMarker);
    return reading;
}

std::string unwritableText(char32_t codePoint) {
    return formatText("U+%04X cannot be written in Shift-JIS", unsigned(codePoint));
}

void loadScript(ScriptEngine& engine) {
    ScriptReading reading = readScript(engine);
    if (reading.unwritable.empty()) return;
    const UnwritableCharacter& first = reading.unwritable.front();
    ScriptStore& script = engine.script;
    script.scriptCursor = int32_t(first.offset);
    ScriptPlace place = placeInScript(script, script.scriptCursor);
    reportError(engine, "ロードエラー",
                formatText("%s:%d: %s", scriptFileName(script, place).c_str(), place.line,
                           unwritableText(first.codePoint).c_str()));
}

}  // namespace velkan
