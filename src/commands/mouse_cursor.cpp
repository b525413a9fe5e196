/*
 * Switches the mouse pointer between the arrow and a cursor file of the game. The decoded cursor
 * is kept in engine.shell and the host is given a pointer to it, or null for the arrow, so the two
 * are always changed together.
 */
#include "commands/mouse_cursor.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "graphics/codecs/cursor_decoder.h"
#include "platform/game_files.h"
#include "program/engine.h"
#include "resources/resource_file.h"

namespace velkan {
namespace {

constexpr const char* kCursorError = "エラー";

// A file that is no cursor keeps the arrow, as a cursor that fails to load does.
void loadCustomCursor(Engine& engine, const std::string& name) {
    auto file = findResource(engine, name);
    // The next lines use file unchecked, so they rely on reportError not returning.
    if (!file) reportError(engine, kCursorError, "カーソルファイルが見つかりません。");
    auto bytes = readWholeFile(file->path);
    releaseResource(*file);
    engine.shell.customCursor = bytes ? decodeCursorFile(*bytes) : std::nullopt;
    engine.host.setCursor(engine.shell.customCursor ? &*engine.shell.customCursor : nullptr);
}

}  // namespace

void commandMousecursor(Engine& engine) {
    skipBlanks(engine);
    // The first character picks the form: an argument starting with a bare o must be the word off,
    // and anything else is read as a string.
    if (engine.script.current() != 'o') {
        loadCustomCursor(engine, readString(engine));
        return;
    }
    if (readToken(engine) != "off") {
        reportError(engine, kCursorError, "mousecursorのパラメータは、offかファイル名です。");
    }
    forgetCustomCursor(engine);
}

void forgetCustomCursor(Engine& engine) {
    engine.shell.customCursor.reset();
    engine.host.setCursor(nullptr);
}

}  // namespace velkan
