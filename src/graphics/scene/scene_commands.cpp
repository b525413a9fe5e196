/*
 * Reads each command's arguments at the script cursor and changes the scene to match. The commands
 * that change the background or standing pictures first hide the text window while the old scene
 * still stands, then make their change, mark what it touches and pass the closing number to
 * runEffectArgument. The setting commands only store values for later use. Arguments must be read
 * in script order, since reading moves the cursor.
 */
#include "graphics/scene/scene_commands.h"

#include <algorithm>
#include <optional>

#include "engine/error_report.h"
#include "engine/readers.h"
#include "graphics/effects/effects.h"
#include "graphics/loading/picture_loader.h"
#include "graphics/scene/background.h"
#include "graphics/scene/composition.h"
#include "graphics/scene/scene.h"
#include "graphics/scene/text_window_layer.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr int kColourNameLength = 7;  // "#rrggbb"
constexpr int32_t kMaxHumanzLevel = 255;

// The slot a letter names: l, c, r in any case; none for another byte.
std::optional<int> readSlotLetter(Engine& engine) {
    skipBlanks(engine);
    unsigned char letter = engine.script.current();
    // The cursor moves on even when the letter names no slot; commandCl counts on this to consume
    // its `a`.
    ++engine.script.scriptCursor;
    // Setting bit 0x20 folds capitals into small letters: 'L' is 0x4C and becomes 0x6C, 'l'.
    switch (letter | 0x20) {
        case 'l':
            return 0;
        case 'c':
            return 1;
        case 'r':
            return 2;
        default:
            return std::nullopt;
    }
}

void readBackground(Engine& engine) {
    skipBlanks(engine);
    ScriptStore& script = engine.script;
    const unsigned char first = script.current();
    if (first == kColourBackgroundMark) {
        std::string name = script.text.substr(size_t(script.scriptCursor), kColourNameLength);
        int32_t colour = readColor(engine, script.scriptCursor + 1);
        script.scriptCursor += kColourNameLength;
        setBackgroundColour(engine, name, colour);
        return;
    }
    if (first != '"') {
        // readToken moves the cursor, so the start is kept: a word other than the two colour names
        // is read again by readString.
        const int32_t start = script.scriptCursor;
        std::string name = readToken(engine);
        if (name == kBlackBackground || name == kWhiteBackground) {
            setBackgroundColour(engine, name,
                                name == kBlackBackground ? kBlackColour : kWhiteColour);
            return;
        }
        script.scriptCursor = start;  // a string variable or alias naming a picture
    }
    setBackgroundPicture(engine, readString(engine));
}

}  // namespace

void commandBg(Engine& engine) {
    hideTextWindow(engine);
    readBackground(engine);
    // The slots need no marks of their own, as the whole screen is made dirty below.
    for (StandingSlot& slot : engine.scene.standingSlots) {
        releasePicture(slot.picture);
        slot.name.clear();
    }
    expectComma(engine);
    engine.screen.dirtyRect = {0, 0, engine.screen.screenWidth, engine.screen.screenHeight};
    runEffectArgument(engine, readNumber(engine));
}

void commandLd(Engine& engine) {
    hideTextWindow(engine);
    std::optional<int> index = readSlotLetter(engine);
    if (index) {
        StandingSlot& slot = engine.scene.standingSlots[*index];
        // Marks the old picture's area while its size and place are still in the slot.
        markSlotDirty(engine, slot);
        slot.name = readStringAfterComma(engine);
        loadPicture(engine, slot.picture, slot.name);
        // Placed only after loading, since both sums need the new picture's size: centre 320 and a
        // cell 200 wide give x 220, an underline at 480 and a height of 400 give y 80.
        slot.x = slot.centreX - cellWidthAsDrawn(slot.picture) / 2;
        slot.y = saturated(int64_t(engine.scene.underlineY) - slot.picture.height);
        markSlotDirty(engine, slot);
    }
    expectComma(engine);
    runEffectArgument(engine, readNumber(engine));
}

void commandCl(Engine& engine) {
    hideTextWindow(engine);
    skipBlanks(engine);
    // Looked at before readSlotLetter steps past it. For `a` the index stays empty and equals no
    // i, so `all` alone picks the slots.
    const bool all = (engine.script.current() | 0x20) == 'a';
    std::optional<int> index = readSlotLetter(engine);
    for (int i = 0; i < kStandingSlotCount; ++i) {
        if (all || index == i) emptySlot(engine, engine.scene.standingSlots[i]);
    }
    expectComma(engine);
    runEffectArgument(engine, readNumber(engine));
}

void commandTal(Engine& engine) {
    hideTextWindow(engine);
    std::optional<int> index = readSlotLetter(engine);
    if (index) {
        StandingSlot& slot = engine.scene.standingSlots[*index];
        // The picture keeps its place and size, so one mark is enough.
        slot.picture.alphaLevel = std::clamp(readNumberAfterComma(engine), 0, kMaxChannel);
        markSlotDirty(engine, slot);
    }
    expectComma(engine);
    runEffectArgument(engine, readNumber(engine));
}

// The one scene command that changes nothing before its effect: the window
// goes once the number is read.
void commandPrint(Engine& engine) {
    const int32_t number = readNumber(engine);
    hideTextWindow(engine);
    runEffectArgument(engine, number);
}

void commandRepaint(Engine& engine) {
    composeScene(engine);
    runEffect(engine, engine.effects.effectTable[kEffectInstant], std::nullopt);
}

void commandHumanz(Engine& engine) {
    int32_t level = readNumber(engine);
    if (level < 0 || level > kMaxHumanzLevel) {
        reportError(engine, "エラー", "humanz指定が範囲外です。");
    }
    engine.scene.humanzLevel = level;
}

void commandUnderline(Engine& engine) {
    // Pictures already placed keep their y; commandLd uses the line when it loads one.
    engine.scene.underlineY = readNumber(engine);
}

void commandBgalia(Engine& engine) {
    BackgroundArea& area = engine.scene.backgroundArea;
    // An x of -1 stands for the whole screen, as in the default area.
    area.x = readNumber(engine);
    area.y = readNumberAfterComma(engine);
    area.width = readNumberAfterComma(engine);
    area.height = readNumberAfterComma(engine);
}

void commandWindowback(Engine& engine) {
    // Stays on through a new game: neither startScene nor clearScene turns it off.
    engine.scene.windowBehindSprites = true;
}

void commandModeTilu(Engine& engine) {
    engine.scene.reducedMenuView = true;
}

}  // namespace velkan
