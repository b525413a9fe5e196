#include "text/text_output.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/encoding.h"
#include "engine/control_flow.h"
#include "engine/error_report.h"
#include "engine/labels.h"
#include "engine/readers.h"
#include "graphics/glyphs/glyph_cell.h"
#include "graphics/scene/composition.h"
#include "graphics/scene/text_window_layer.h"
#include "graphics/sprites/sprites.h"
#include "program/engine.h"
#include "speech/story_speech.h"
#include "text/line_breaking.h"
#include "text/text_history.h"
#include "text/text_window.h"
#include "waits/click_wait.h"
#include "waits/timed_wait.h"

namespace velkan {
namespace {

// Stop makes run return at once, leaving the rest of the piece untyped.
enum class Step { Continue, Stop };

// The bytes the typist acts on, which a half-width character never pairs with.
constexpr std::string_view kTextControlBytes{"@\\/!#<>_\n\0", 10};
// What fills the right half of a cell a half-width character has alone.
constexpr char kBlankHalf = ' ';

// A half-width character takes a cell by itself before a double-byte
// character or a control byte: pairing it would swallow that byte.
bool standsAlone(char first, char next) {
    return !isSjisLeadByte(static_cast<unsigned char>(first)) &&
           (isSjisLeadByte(static_cast<unsigned char>(next)) ||
            kTextControlBytes.find(next) != std::string_view::npos);
}

// One call of outputText: the piece, where the next cell goes and the local
// flags of the typing.
class Typist {
public:
    // Typing goes on from the column and row the last piece left. The colour starts from the
    // window's, so a link left open in one piece does not colour the next.
    Typist(Engine& engine, std::string_view piece)
        : engine_(engine), text_(engine.text), window_(engine.text.window), piece_(piece) {
        placeAtWritePosition();
        colour_ = window_.textColour;
    }

    void run() {
        for (;;) {
            char byte = at(k_);
            if (byte == 0) {
                if (!pageJustCleared_ && !atLineStart()) breakLine();
                showDrawnCells();
                return;
            }
            if (step(byte) == Step::Stop) {
                showDrawnCells();
                return;
            }
        }
    }

private:
    // Past the end this gives 0, so looking one or two bytes ahead needs no length check.
    char at(size_t index) const { return index < piece_.size() ? piece_[index] : 0; }

    // In 64 bits: `locate` and `setwindow` take any number, and a position
    // off the window is reported when a cell would be drawn there.
    void placeAtWritePosition() {
        x_ = int64_t(window_.textX) + lineUsed();
        y_ = int64_t(window_.textY) + int64_t(window_.pitchY) * text_.row;
    }

    // The pixels of the line before the write position, and all the line has.
    int64_t lineUsed() const { return int64_t(window_.pitchX) * text_.column + text_.offsetX; }
    int64_t lineRoom() const { return int64_t(window_.pitchX) * window_.columns; }
    bool atLineStart() const { return text_.column == 0 && text_.offsetX == 0; }

    // Decimal digits from k_ (none: 0), held to the 32-bit range.
    int32_t readDigits() {
        int64_t value = 0;
        while (at(k_) >= '0' && at(k_) <= '9') {
            // Capped at each digit, so the 64-bit product cannot overflow however many digits
            // follow; 99999999999 reads as 2147483647.
            value = std::min<int64_t>(value * 10 + (at(k_) - '0'), INT32_MAX);
            ++k_;
        }
        return int32_t(value);
    }

    Step step(char byte) {
        const bool continuesWord = std::exchange(inWord_, false);
        switch (byte) {
            case '\t':
            case ' ':
                ++k_;
                if (text_.proportional) keepBlank();
                return Step::Continue;
            case '!':
                inlineCommand();
                return Step::Continue;
            case '#':
                showDrawnCells();
                colour_ = window_.textColour = readColor(engine_, piece_, k_ + 1);
                k_ += 7;
                return Step::Continue;
            case '/':
                if (at(k_ + 1) != 0) {
                    fail("エラー", "表示文中の、/の次は改行文字でなければなりません。");
                }
                return Step::Stop;
            case '<':
                startLink();
                return Step::Continue;
            case '>':
                endLink();
                return Step::Continue;
            case '@':
                return writtenWait(&Typist::clickWait);
            case '\\':
                return writtenWait(&Typist::pageWait);
            case '_':
                underscoreFlag_ = true;
                ++k_;
                return Step::Continue;
            default:
                if (text_.proportional && !isSjisLeadByte(static_cast<unsigned char>(byte))) {
                    return halfWidthCharacter(continuesWord);
                }
                return cell();
        }
    }

    // Handles !d and !w with a time, !s with a speed and !sd. For another letter only the
    // exclamation mark is skipped, and the letter is then read as ordinary text.
    void inlineCommand() {
        char code = at(k_ + 1);
        if (code == 'd' || code == 'w') {
            showDrawnCells();
            k_ += 2;
            timedWait(engine_, uint32_t(readDigits()), code == 'd');
        } else if (code == 's' && at(k_ + 2) == 'd') {
            // Has to be tested before the plain s: there, no digits would read as speed 0 and the
            // d would be left over as text.
            window_.textSpeed = kSpeedFromTable;
            k_ += 3;
        } else if (code == 's') {
            k_ += 2;
            window_.textSpeed = readDigits();
        } else {
            ++k_;
        }
    }

    // Links past the table's room are drawn in the link colour but not kept.
    void startLink() {
        ++k_;
        int32_t number = readDigits();
        if (text_.textLinkCount < kMaxTextLinks) {
            TextLink& link = text_.textLinks[size_t(text_.textLinkCount)];
            link = TextLink{number, int32_t(x_), int32_t(y_), int32_t(x_), {}};
            openLink_ = &link;
        }
        colour_ = text_.linkColour;
    }

    void endLink() {
        if (text_.textLinkCount < kMaxTextLinks) {
            text_.textLinks[size_t(text_.textLinkCount)].endX = int32_t(x_);
            ++text_.textLinkCount;
        }
        openLink_ = nullptr;
        colour_ = window_.textColour;
        ++k_;
    }

    using Wait = Step (Typist::*)();

    // For waits written as a mark in the text. The mark is skipped only when typing goes on;
    // clickStr calls the waits directly, as it has no mark to skip.
    Step writtenWait(Wait wait) {
        if ((this->*wait)() == Step::Stop) return Step::Stop;
        ++k_;
        return Step::Continue;
    }

    Step clickWait() {
        showDrawnCells();
        if (engine_.input.pageMode || !text_.textModeOn) return Step::Continue;
        // A click that hurried the text counts up to this wait only; the cells after it are typed
        // at their normal pace again.
        clickedDuringTyping_ = false;
        if (text_.textGosubOn) return enterTextGosub(TextGosubKind::ClickWait);
        return waitWithCursor(ClickWaitKind::Click);
    }

    // Unlike clickWait, this one also waits in page mode.
    Step pageWait() {
        showDrawnCells();
        if (!text_.textModeOn) return Step::Continue;
        clickedDuringTyping_ = false;
        if (text_.textGosubOn) return enterTextGosub(TextGosubKind::PageWait);
        if (waitWithCursor(ClickWaitKind::Page) == Step::Stop) return Step::Stop;
        historyPageMark(text_.history);
        clearTextWindow(engine_);
        // Clearing has set column and row to 0; without this the next cell would be drawn at the
        // old pixels.
        placeAtWritePosition();
        pageJustCleared_ = true;
        return Step::Continue;
    }

    Step waitWithCursor(ClickWaitKind kind) {
        speakTypedText(engine_);
        WaitState& waits = engine_.waits;
        const ClickCursor& cursor = waits.cursors[cursorIndex(kind)];
        waits.clickWaitKind = kind;
        waits.cursorX = int32_t(cursor.cursorOffsetX + (cursor.cursorRelative ? x_ : 0));
        waits.cursorY = int32_t(cursor.cursorOffsetY + (cursor.cursorRelative ? y_ : 0));
        engine_.exec.rgosubResumeKind =
            kind == ClickWaitKind::Page ? RgosubResumeKind::PageWait : RgosubResumeKind::ClickWait;
        waitForClick(engine_);
        ExecutionState& exec = engine_.exec;
        if (!exec.rgosubPending && !exec.resetRequested && !exec.gameLoaded) return Step::Continue;
        exec.gameLoaded = false;
        return Step::Stop;
    }

    // The routine stands in for the wait; `texec` does its line break or page
    // clear, and `return` comes back to the rest of the line.
    Step enterTextGosub(TextGosubKind kind) {
        speakTypedText(engine_);
        text_.textGosubPending = true;
        text_.textGosubKind = kind;
        ScriptStore& script = engine_.script;
        pushReturnOffset(engine_, script.scriptCursor,
                         "textgosub処理のせいでスタックが溢れました。");
        if (kind == TextGosubKind::ClickWait && script.current() == '\n')
            text_.textGosubAtLineEnd = true;
        engine_.persist.saveEnabled = false;
        jumpToLabel(engine_, text_.textGosubLabel);
        return Step::Stop;
    }

    void checkCellFits(int width) {
        const ScreenState& screen = engine_.screen;
        int64_t right = x_ + width;
        int64_t bottom = y_ + window_.fontHeight;
        if (x_ < 0 || y_ < 0 || right >= screen.screenWidth || bottom >= screen.screenHeight ||
            x_ < window_.x1 || y_ < window_.y1 || right >= window_.x2 || bottom >= window_.y2) {
            fail("エラー！", "文字がウィンドウからはみ出ました");
        }
    }

    void checkTextMode() {
        if (!text_.textModeOn) {
            fail("エラー！", "textmodeが非表示設定なのに文字を書こうとしました。");
        }
    }

    Step cell() {
        checkTextMode();
        // With the characters it may not be parted from, when they would not all fit.
        if (text_.proportional) {
            wrapUnlessRoomFor(int64_t(window_.pitchX) *
                              (lookAhead(piece_, k_).pulledCharacters + 1));
        }
        checkCellFits(window_.fontWidth);
        char first = at(k_);
        const size_t cellBytes = standsAlone(first, at(k_ + 1)) ? 1 : 2;
        char second = cellBytes == 1 ? kBlankHalf : at(k_ + 1);
        if (second == 0) return Step::Stop;
        appendHistoryCell(text_.history, first, second);
        noteTypedCell(engine_, first, second);
        if (openLink_) {
            openLink_->text += first;
            if (cellBytes == 2) openLink_->text += second;
        }
        uint32_t t0 = engine_.host.clock().nowMs();
        int x = int(x_);
        int y = int(y_);
        drawGlyphCell(engine_, x, y, first, second, colour_);
        showCell(Rect{x, y, x + window_.fontWidth, y + window_.fontHeight});
        typingDelay(t0);
        LookAhead ahead = lookAhead(piece_, k_ + cellBytes);
        x_ += window_.pitchX;
        ++text_.column;
        if (!text_.proportional && text_.column + ahead.pulledCharacters >= window_.columns) {
            wrapLine();
        }
        if (clickStr(piece_.substr(k_, cellBytes), ahead) == Step::Stop) return Step::Stop;
        pageJustCleared_ = underscoreFlag_ = false;
        k_ += cellBytes;
        return Step::Continue;
    }

    // A proportional line breaks before what would run past its end: a word
    // that fits on a line goes down whole, a longer one breaks where it must.
    Step halfWidthCharacter(bool continuesWord) {
        checkTextMode();
        const char character = at(k_);
        const int advance = halfWidthAdvance(engine_, character);
        wrapUnlessRoomFor(continuesWord ? advance : wordWidth());
        checkCellFits(advance);
        appendHistoryCharacter(text_.history, character);
        uint32_t t0 = engine_.host.clock().nowMs();
        int x = int(x_);
        int y = int(y_);
        drawHalfWidthGlyph(engine_, x, y, character, colour_);
        // With the shadow's column after it, which a blank would leave unshown.
        showCell(Rect{x, y, x + advance + 1, y + window_.fontHeight});
        typingDelay(t0);
        advanceHalfWidth(advance);
        inWord_ = true;
        pageJustCleared_ = underscoreFlag_ = false;
        ++k_;
        return Step::Continue;
    }

    // Between words a blank keeps its width; a line neither begins with one
    // nor runs past its end for one.
    void keepBlank() {
        if (atLineStart()) return;
        const int advance = halfWidthAdvance(engine_, kBlankHalf);
        if (lineUsed() + advance > lineRoom()) {
            wrapLine();
            return;
        }
        appendHistoryCharacter(text_.history, kBlankHalf);
        advanceHalfWidth(advance);
    }

    void advanceHalfWidth(int advance) {
        x_ += advance;
        text_.offsetX += advance;
    }

    // The half-width word from k_: up to a blank, a double-byte character or
    // a byte the typist acts on.
    int64_t wordWidth() const {
        int64_t width = 0;
        for (size_t k = k_; k < piece_.size(); ++k) {
            const char byte = piece_[k];
            if (byte == ' ' || byte == '\t' || isSjisLeadByte(static_cast<unsigned char>(byte)) ||
                kTextControlBytes.find(byte) != std::string_view::npos) {
                break;
            }
            width += halfWidthAdvance(engine_, byte);
        }
        return width;
    }

    // What does not fit even at a line's start stands there.
    void wrapUnlessRoomFor(int64_t width) {
        if (!atLineStart() && lineUsed() + width > lineRoom()) wrapLine();
    }

    void wrapLine() {
        breakLine();
        placeAtWritePosition();
    }

    // Nothing is pumped between cells drawn without delay, so those of a
    // line reach the window in one copy. Cells further apart than their
    // width go one by one: the window does not show the shadows between them.
    void showCell(const Rect& cell) {
        if (cell.empty()) return;
        const bool withoutDelay = engine_.input.skipMode || clickedDuringTyping_;
        if (!withoutDelay || std::abs(window_.pitchX) > window_.fontWidth) {
            showDrawnCells();
            showTextOnWindow(engine_, cell);
            return;
        }
        if (!drawnCells_.empty()) {
            drawnCells_ = Rect{std::min(drawnCells_.left, cell.left), cell.top,
                               std::max(drawnCells_.right, cell.right), cell.bottom};
        } else {
            drawnCells_ = cell;
        }
    }

    // Before anything pumps messages, reports an error or leaves the line.
    void showDrawnCells() {
        if (drawnCells_.empty()) return;
        showTextOnWindow(engine_, drawnCells_);
        drawnCells_ = Rect{};
    }

    void breakLine() {
        showDrawnCells();
        newLine(engine_);
    }

    // Callers carry on as if the check had passed, so reportError must not return.
    [[noreturn]] void fail(const char* title, const char* message) {
        showDrawnCells();
        reportError(engine_, title, message);
    }

    // A speed set by number wins over the menu's choice. With the default table choice 1 gives 10
    // ms, and a choice of 5 is held to the last entry, 0 ms.
    int32_t characterDelay() const {
        if (window_.textSpeed != kSpeedFromTable) return window_.textSpeed;
        int choice = std::clamp(engine_.input.textSpeedChoice, 0, int(text_.speedTable.size()) - 1);
        return text_.speedTable[size_t(choice)];
    }

    // A left click lets the rest of the piece, up to the next wait, appear at once.
    void typingDelay(uint32_t t0) {
        int64_t delay = characterDelay();
        Clock& clock = engine_.host.clock();
        // Runs until more than the delay has passed: 20 ms ends at 21, which is also the deadline
        // asked for. Even a delay of 0 can pump messages while the clock still shows t0.
        while (int64_t(clock.nowMs() - t0) <= delay) {
            if (clickedDuringTyping_ || engine_.input.skipMode) return;
            Deadline next(clock.nowMs());
            next.after(t0, delay + 1);
            if (pumpedLeftRelease(engine_, next)) {
                clickedDuringTyping_ = true;
                return;
            }
            animationTick(engine_);
        }
    }

    // A run of click characters waits only after its last one.
    Step clickStr(std::string_view cellBytes, const LookAhead& ahead) {
        const std::string& chars = text_.clickStrChars;
        if (!ahead.next.empty() && isAmongCharacters(chars, ahead.next)) return Step::Continue;
        // A written wait right after the cell would otherwise ask for two clicks in a row.
        if (ahead.waitFollows || underscoreFlag_ || !isAmongCharacters(chars, cellBytes)) {
            return Step::Continue;
        }
        // With 16 rows and clickStrLines 2, rows 0 to 13 get a click wait and row 14 onwards a
        // page wait. The row is already the next one if this cell filled its line.
        bool clickWaitFits = text_.row < window_.rows - text_.clickStrLines;
        Wait wait = clickWaitFits ? &Typist::clickWait : &Typist::pageWait;
        return (this->*wait)();
    }

    Engine& engine_;
    TextState& text_;
    TextWindow& window_;
    std::string_view piece_;
    size_t k_ = 0;
    int64_t x_ = 0;
    int64_t y_ = 0;
    int32_t colour_ = 0;
    TextLink* openLink_ = nullptr;  // the link being typed, while the table has room
    Rect drawnCells_;               // drawn without delay, not yet on the window
    bool clickedDuringTyping_ = false;
    bool underscoreFlag_ = false;
    bool pageJustCleared_ = false;
    bool inWord_ = false;  // the last byte was a half-width character of a proportional line
};

}  // namespace

void newLine(Engine& engine) {
    TextState& text = engine.text;
    appendHistoryLineEnd(text.history);
    text.column = text.offsetX = 0;
    ++text.row;
    if (text.row == text.window.rows) {
        reportError(engine, "エラー", "文字が枠をはみ出してしまいました。");
    }
}

void outputText(Engine& engine, std::string_view piece) {
    TextState& text = engine.text;
    // Counts bytes in pairs, so marks and commands in the piece are included.
    text.pieceCharCount = int32_t(piece.size() / 2);
    text.textGosubAtLineEnd = false;
    if (clippedWindowRect(engine).empty()) return;
    // The window comes first, as the cells are then drawn over its background.
    showTextWindow(engine);
    Typist(engine, piece).run();
}

}  // namespace velkan
