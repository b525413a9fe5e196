/*
 * Script commands that shape the text window, write into it and report its cursor. Arguments are
 * consumed from the script in reading order, so the order of the read calls is the commands'
 * syntax. Their results go to engine.text, whose column, row and offsetX give the cursor that
 * later output and the position queries share. Commands that end a page also mark it in the text
 * history.
 */
#include "text/text_commands.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "engine/variable_bounds.h"
#include "graphics/effects/effects.h"
#include "graphics/loading/picture_loader.h"
#include "graphics/scene/composition.h"
#include "graphics/scene/text_window_layer.h"
#include "program/engine.h"
#include "program/program.h"
#include "text/text_history.h"
#include "text/text_output.h"
#include "text/text_window.h"

namespace velkan {
namespace {

// The background as `setwindow`'s 12th argument gives it: "#rrggbb" right at
// the cursor, or a picture name. True for the picture form.
bool readWindowBackground(Engine& engine) {
    TextWindow& window = engine.text.window;
    ScriptStore& script = engine.script;
    // The test looks at the character under the cursor, so callers must first pass any comma or
    // blanks.
    if (script.current() == '#') {
        window.windowColour = readColor(engine, script.scriptCursor + 1);
        // readColor is given a position past the '#', and the cursor is moved separately over all
        // seven characters of "#rrggbb".
        script.scriptCursor += kColourFormLength;
        skipBlanks(engine);
        releasePicture(window.windowPicture);
        return false;
    }
    window.windowColour = kWindowPictureColour;
    window.windowImage = readString(engine);
    loadPicture(engine, window.windowPicture, window.windowImage);
    return true;
}

void showWholeScreen(Engine& engine) {
    showOnWindow(engine, Rect{0, 0, engine.screen.screenWidth, engine.screen.screenHeight});
}

// Both destinations are parsed before either is written, so storing x cannot change how the second
// one is read.
void readCursorPosition(Engine& engine, const char* message, int32_t x, int32_t y) {
    int first = readNumericDestination(engine, message);
    expectComma(engine);
    int second = readNumericDestination(engine, message);
    storeBounded(engine, first, x);
    storeBounded(engine, second, y);
}

}  // namespace

void commandSetwindow(Engine& engine) {
    // The old window is hidden and its text and history emptied before any of its measures are
    // overwritten.
    forceHideTextWindow(engine);
    clearTextWindow(engine);
    resetTextHistory(engine.text.history);
    TextWindow& window = engine.text.window;
    window.textX = readNumber(engine);
    window.textY = readNumberAfterComma(engine);
    window.columns = readNumberAfterComma(engine);
    window.rows = readNumberAfterComma(engine);
    if (window.columns < 0 || window.rows < 0) {
        reportError(engine, "エラー", "setwindowの縦横文字数指定が間違っています。");
    }
    window.fontWidth = readNumberAfterComma(engine);
    window.fontHeight = readNumberAfterComma(engine);
    // The script gives the gap between cells, while the pitch is the full step: a gap of 2 with a
    // 26-pixel font gives 28.
    window.pitchX = readNumberAfterComma(engine) + window.fontWidth;
    window.pitchY = readNumberAfterComma(engine) + window.fontHeight;
    window.textSpeed = readNumberAfterComma(engine);
    window.bold = readNumberAfterComma(engine) != 0;
    window.shadow = readNumberAfterComma(engine) != 0;
    expectComma(engine);
    bool picture = readWindowBackground(engine);
    window.x1 = readNumberAfterComma(engine);
    window.y1 = readNumberAfterComma(engine);
    if (picture) {
        // The corners are inclusive, so a picture 640 wide at x1 = 0 ends at x2 = 639. The picture
        // form takes no further arguments; the colour form reads both corners.
        window.x2 = window.x1 + window.windowPicture.width - 1;
        window.y2 = window.y1 + window.windowPicture.height - 1;
    } else {
        window.x2 = readNumberAfterComma(engine);
        window.y2 = readNumberAfterComma(engine);
    }
    showWholeScreen(engine);
}

// Changes the background alone: the window keeps its corners even when the new picture has another
// size.
void commandSetwindow2(Engine& engine) {
    skipBlanks(engine);
    readWindowBackground(engine);
    composeScene(engine);
    // DirtyRect takes inclusive corners, hence the -1, whereas the Rect in showWholeScreen ends
    // one past the last pixel.
    runEffect(engine, kEffectInstant,
              DirtyRect{0, 0, engine.screen.screenWidth - 1, engine.screen.screenHeight - 1});
    showWholeScreen(engine);
}

void commandTextoff(Engine& engine) {
    forceHideTextWindow(engine);
}

void commandTexton(Engine& engine) {
    outputText(engine, "");
}

void commandTextclear(Engine& engine) {
    historyPageMark(engine.text.history);
    clearTextWindow(engine);
}

// Ends the history page but leaves the text on screen. A second mark with no text between adds
// nothing, and a mark at or past kHistoryRestartAt empties the history.
void commandTextcommit(Engine& engine) {
    historyPageMark(engine.text.history);
}

void commandTextmode(Engine& engine) {
    int32_t mode = readNumber(engine);
    // A shown window is hidden whichever mode is chosen.
    if (engine.text.textShown) hideTextWindow(engine);
    engine.text.textModeOn = mode != 0;
}

void commandErasetextwindow(Engine& engine) {
    engine.text.eraseWindowOnEffect = readNumber(engine) != 0;
}

void commandTextspeed(Engine& engine) {
    // kSpeedFromTable (-1) is also accepted here and selects the speed table that defaultspeed
    // fills.
    engine.text.window.textSpeed = readNumber(engine);
}

void commandDefaultspeed(Engine& engine) {
    auto& table = engine.text.speedTable;
    table[0] = readNumber(engine);
    table[1] = readNumberAfterComma(engine);
    table[2] = readNumberAfterComma(engine);
}

void commandDefaultfont(Engine& engine) {
    engine.text.defaultFontFace = readString(engine);
}

// Counts in cells, not pixels, and is stored without a check against the window's columns and
// rows. The pixel shift is dropped so the text starts exactly on the cell.
void commandLocate(Engine& engine) {
    engine.text.column = readNumber(engine);
    engine.text.row = readNumberAfterComma(engine);
    engine.text.offsetX = 0;
}

void commandPuttext(Engine& engine) {
    std::string piece = readString(engine);
    outputText(engine, piece);
    // A reset requested by the time the text is out is carried out only after outputText has
    // returned.
    if (engine.exec.resetRequested) resetGame(engine);
}

void commandBr(Engine& engine) {
    newLine(engine);
}

void commandClickstr(Engine& engine) {
    engine.text.clickStrChars = readString(engine);
    engine.text.clickStrLines = readNumberAfterComma(engine);
}

void commandLinkcolor(Engine& engine) {
    int32_t red = readNumber(engine);
    int32_t green = readNumberAfterComma(engine);
    int32_t blue = readNumberAfterComma(engine);
    // Each part keeps its low byte, so 256 becomes 0; 255, 255, 64 packs to 0xFFFF40.
    engine.text.linkColour = (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

void commandTextgosub(Engine& engine) {
    engine.text.textGosubLabel = readLabel(engine);
    engine.text.textGosubOn = true;
}

// Finishes the wait that the text subroutine stood in for. The pending flag is cleared first, so a
// second call does nothing; a click wait breaks the line only at a line end, and a page wait
// starts an empty page.
void commandTexec(Engine& engine) {
    TextState& text = engine.text;
    if (!text.textGosubPending) return;
    text.textGosubPending = false;
    if (text.textGosubKind == TextGosubKind::ClickWait && text.textGosubAtLineEnd) newLine(engine);
    if (text.textGosubKind == TextGosubKind::PageWait) {
        text.column = text.row = 0;
        historyPageMark(text.history);
        clearTextWindow(engine);
    }
}

void commandGetcursorpos(Engine& engine) {
    const TextState& text = engine.text;
    const TextWindow& window = text.window;
    readCursorPosition(engine, "getcurposの第１，２引数は数字変数です。",
                       int32_t(window.textX + int64_t(window.pitchX) * text.column + text.offsetX),
                       int32_t(window.textY + int64_t(window.pitchY) * text.row));
}

void commandGetnextline(Engine& engine) {
    const TextWindow& window = engine.text.window;
    readCursorPosition(
        engine, "getnextlineの第１，２引数は数字変数です。", window.textX,
        int32_t(window.textY + int64_t(window.pitchY) * (int64_t(engine.text.row) + 1)));
}

void commandIspage(Engine& engine) {
    int variable = readNumericDestination(engine, "ispageの引数は数字変数です。");
    // Stores the kind as its enum number; texec leaves it in place, so it can still be asked for
    // afterwards.
    storeBounded(engine, variable, int32_t(engine.text.textGosubKind));
}

}  // namespace velkan
