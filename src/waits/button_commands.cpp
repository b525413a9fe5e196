/*
 * Carries out the script's button commands on the engine's one ButtonState. btndef empties the
 * table and sets the picture, the commands that add a button fill a ButtonEntry for addButton to
 * check, complete and append, and the waiting commands store their result in a script variable.
 * Arguments are read from the script as the code runs, so the order of the reads is the order of
 * the arguments.
 */
#include "waits/button_commands.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "engine/text_format.h"
#include "engine/variable_bounds.h"
#include "graphics/loading/picture_loader.h"
#include "graphics/scene/composition.h"
#include "graphics/sprites/sprites.h"
#include "program/engine.h"
#include "waits/button_wait.h"
#include "waits/choice_commands.h"

namespace velkan {
namespace {

// A sprite or choice text the source numbers name must exist: the looks
// are drawn from them.
void checkSource(Engine& engine, const ButtonEntry& entry) {
    // Number n is kept as -1 - n, so 0 is still negative: sprite 5 is stored as -6, and -1 - (-6)
    // gives 5 again. srcY is tested first and wins when both are negative.
    if (entry.srcY < 0) {
        spriteNumbered(engine, int32_t(-1 - int64_t(entry.srcY)));
    } else if (entry.srcX < 0) {
        checkedChoiceIndex(engine, int32_t(-1 - int64_t(entry.srcX)));
    }
}

// Positions wrap around like every script number.
int32_t lastPixel(int32_t start, int32_t size) {
    // The last pixel is inclusive: start 100 and size 50 give 149. The sum is unsigned because
    // signed overflow would be undefined.
    return int32_t(uint32_t(start) + uint32_t(size) - 1u);
}

void addButton(Engine& engine, ButtonEntry entry) {
    ButtonState& buttons = engine.buttons;
    checkSource(engine, entry);
    if (size_t(buttons.buttonCount) >= kButtonTableSize) {
        // reportError does not return, which keeps the write below inside the table.
        reportError(engine, "エラー", formatText("ボタンは%d個までです。", int(kButtonTableSize)));
    }
    entry.right = lastPixel(entry.x, entry.width);
    entry.bottom = lastPixel(entry.y, entry.height);
    buttons.buttonTable[size_t(buttons.buttonCount++)] = entry;
}

const char* const kBtnwaitMessage = "btnwaitの第一引数は数字変数です。";
const char* const kTextbtnwaitMessage = "textbtnwaitの第一引数は数字変数です。";

template <typename Wait>
void storeResult(Engine& engine, const char* message, Wait wait) {
    // The wait comes in as a callable so that the destination is read from the script before any
    // waiting begins.
    const int variable = readNumericDestination(engine, message);
    storeBounded(engine, variable, wait());
}

}  // namespace

void commandBtndef(Engine& engine) {
    ButtonState& buttons = engine.buttons;
    // Done before the argument is read, so every form of the command starts from an empty table
    // with no timeout or mask.
    buttons.buttonCount = 0;
    buttons.buttonTimeout = kNoButtonTimeout;
    buttons.buttonMask = kNoButtonMask;
    skipBlanks(engine);
    // The bare word leaves the picture loaded; in quotes it would be read as a picture's name.
    if (engine.script.current() != '"' && readToken(engine) == "clear") return;
    std::string name = readString(engine);
    if (name.empty()) {
        releasePicture(buttons.buttonPicture);
        buttons.buttonPictureName.clear();
        return;
    }
    buttons.buttonPictureName = name;
    loadPicture(engine, buttons.buttonPicture, name);
}

void commandBtn(Engine& engine) {
    ButtonEntry entry;
    entry.number = readNumber(engine);
    entry.x = readNumberAfterComma(engine);
    entry.y = readNumberAfterComma(engine);
    entry.width = readNumberAfterComma(engine);
    entry.height = readNumberAfterComma(engine);
    entry.srcX = readNumberAfterComma(engine);
    entry.srcY = readNumberAfterComma(engine);
    addButton(engine, entry);
}

void commandSpbtn(Engine& engine) {
    const int32_t number = readNumber(engine);
    const Sprite& sprite = spriteNumbered(engine, number);
    ButtonEntry entry;
    entry.number = readNumberAfterComma(engine);
    // Place and size are copied now, so the entry keeps those the sprite has at this command.
    entry.x = sprite.x;
    entry.y = sprite.y;
    entry.width = cellWidthAsDrawn(sprite.picture);
    entry.height = sprite.picture.height;
    entry.srcY = -1 - number;
    addButton(engine, entry);
}

void commandCselbtn(Engine& engine) {
    const size_t text = checkedChoiceIndex(engine, readNumber(engine));
    ButtonEntry entry;
    entry.number = readNumberAfterComma(engine);
    entry.x = readNumberAfterComma(engine);
    entry.y = readNumberAfterComma(engine);
    const TextWindow& window = engine.text.window;
    entry.height = window.pitchY;
    // A double-byte character is two bytes and one cell wide, hence the half: 10 bytes at pitch 26
    // give 130 pixels. Multiplying before dividing keeps the half cell of an odd length: 5 bytes
    // give 65.
    entry.width = int32_t(int64_t(engine.choices.cselTexts[text].size()) * window.pitchX / 2);
    entry.srcX = -1 - int32_t(text);
    addButton(engine, entry);
}

// Dropping more entries than there are leaves none.
void commandBtncancel(Engine& engine) {
    ButtonState& buttons = engine.buttons;
    // A negative number counts as 0, or the subtraction would raise the count. The entries added
    // last go first: dropping 2 of 5 leaves the first 3.
    const int64_t dropped = std::max<int64_t>(readNumber(engine), 0);
    buttons.buttonCount = int(std::max<int64_t>(buttons.buttonCount - dropped, 0));
}

void commandMaskbtn(Engine& engine) {
    engine.buttons.buttonMask = readNumber(engine);
}

// A button clicked ends the screen: its table and picture go.
void commandBtnwait(Engine& engine) {
    storeResult(engine, kBtnwaitMessage, [&] {
        const int result = buttonWait(engine, false, false);
        // With a result of 0 or less, table and picture stay for another wait.
        if (result > 0) {
            releasePicture(engine.buttons.buttonPicture);
            engine.buttons.buttonCount = 0;
        }
        return result;
    });
}

// Unlike btnwait, keeps the table and picture whatever the result.
void commandBtnwait2(Engine& engine) {
    storeResult(engine, kBtnwaitMessage, [&] { return buttonWait(engine, false, false); });
}

void commandTextbtnwait(Engine& engine) {
    storeResult(engine, kTextbtnwaitMessage, [&] { return buttonWait(engine, true, false); });
}

void commandSelectbtnwait(Engine& engine) {
    storeResult(engine, kTextbtnwaitMessage, [&] { return buttonWait(engine, true, true); });
}

void commandTbtnwait(Engine& engine) {
    storeResult(engine, "tbtnwaitの第一引数は数字変数です。", [&] {
        const int result = linkWait(engine);
        // The links go whatever the result, so a later wait does not find them again.
        engine.text.textLinkCount = 0;
        return result;
    });
}

// btndef resets the timeout, so a script has to set it after that command.
void commandBtntime(Engine& engine) {
    engine.buttons.buttonTimeout = readNumber(engine);
}

void commandGetbtntimer(Engine& engine) {
    storeResult(engine, "getbtntimerの第一引数は数字変数です。",
                [&] { return engine.buttons.buttonElapsed; });
}

void commandBtnnowindowerase(Engine& engine) {
    engine.buttons.keepWindowOnButtons = true;
}

void loadButtonCursors(Engine& engine) {
    auto& marks = engine.buttons.lookbackButtons;
    for (size_t n = 0; n < marks.size(); ++n) {
        // Pictures already loaded are skipped, so a repeated call tries only those without an
        // image. kLookbackButtonImages needs a name for each mark.
        if (!marks[n].hasImage()) loadOptionalPicture(engine, marks[n], kLookbackButtonImages[n]);
    }
}

// The table, the mask and the picture's pixels stay.
void forgetButtons(Engine& engine) {
    ButtonState& buttons = engine.buttons;
    buttons.buttonPictureName.clear();
    buttons.buttonTimeout = kNoButtonTimeout;
}

}  // namespace velkan
