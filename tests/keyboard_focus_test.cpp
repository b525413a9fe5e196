// Playing without a mouse: the keyboard's focus in every wait that takes a
// pick, Enter and Escape, the wheel in click waits, and a gamepad's buttons.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "interaction_games.h"
#include "menu_games.h"
#include "program/window_procedure.h"
#include "shell/menu_ids.h"

namespace velkan::test {
namespace {

using Calls = std::vector<std::pair<char, int>>;

// Three story choices on the rows after the first line; %1 = 1, 2, 3.
constexpr const char* kThreeChoices =
    "あ@\nselect \"いち\",*a,\"にい\",*b,\"さん\",*c\n"
    "*a\nmov %1,1\nend\n*b\nmov %1,2\nend\n*c\nmov %1,3\nend\n";

// Four picture buttons in a grid of two by two, defined out of reading
// order: 1 and 2 on the top row, 0 masked below them, 3 and 4 below that.
constexpr const char* kButtonGrid =
    "bg #404040,1\nbtndef \"\"\nbtn 4,300,200,80,40,0,0\nbtn 2,300,100,80,40,0,0\n"
    "btn 1,100,100,80,40,0,0\nbtn 0,100,150,80,40,0,0\nbtn 3,100,200,80,40,0,0\nmaskbtn 0\n"
    "btnwait %1\nend\n";

// Three links: 3 alone on the first row, 1 and 2 on the second.
constexpr const char* kLinks = "<3さん>\n<1いち>と<2にい>\ntbtnwait %1\nend\n";

TEST(KeyboardFocus, GoesThroughTheItemsInReadingOrder) {
    struct Case {
        const char* what;
        const char* body;
        std::string input;
        int chosen;  // %1; 0: nothing was taken
    };
    const Case cases[] = {
        {"a choice: down, down, enter takes the second", kThreeChoices,
         "key down\nkey down\nkey enter\n", 2},
        {"a choice: up first takes the last", kThreeChoices, "key up\nkey enter\n", 3},
        {"a choice: right and left go the same way", kThreeChoices,
         "key right\nkey right\nkey left\nkey space\n", 1},
        {"a choice: tab, and shift+tab first takes the last", kThreeChoices,
         "key backtab\nkey backtab\nkey enter\n", 2},
        {"a choice: past the last comes the first", kThreeChoices,
         "key down\nkey down\nkey down\nkey down\nkey enter\n", 1},
        {"a choice: nothing focused, enter takes nothing", kThreeChoices, "key enter\n", 0},
        {"a choice: from the one the pointer rests on", kThreeChoices,
         "move 40 60\nkey down\nkey enter\n", 2},
        {"a choice: a mouse move takes the highlight back", kThreeChoices,
         "key down\nmove 40 110\nkey enter\n", 3},
        {"a choice: moved off every item, enter takes nothing", kThreeChoices,
         "key down\nmove 400 300\nkey enter\n", 0},
        {"a choice: the pad's d-pad and A", kThreeChoices, "pad down\npad down\npad a\n", 2},
        // After the window erase view nothing is highlighted, as after a right click.
        {"a choice: escape is the right click", kThreeChoices,
         "key down\nkey escape\nwait 100\nkey enter\nwait 100\nkey enter\n", 0},
        {"a choice: after escape the first press takes the first", kThreeChoices,
         "key down\nkey down\nkey escape\nwait 100\nkey enter\nwait 100\nkey down\nkey enter\n", 1},
        {"buttons: the first in reading order", kButtonGrid, "key tab\nkey enter\n", 1},
        {"buttons: the second on the top row", kButtonGrid, "key tab\nkey tab\nkey enter\n", 2},
        {"buttons: the masked one is passed over", kButtonGrid,
         "key tab\nkey tab\nkey tab\nkey enter\n", 3},
        {"buttons: the last", kButtonGrid, "key backtab\nkey enter\n", 4},
        {"buttons: escape ends the wait as a right click", kButtonGrid, "key down\nkey escape\n",
         -1},
        {"links: the row above first", kLinks, "key down\nkey enter\n", 3},
        {"links: then the row below from the left", kLinks, "key down\nkey down\nkey enter\n", 1},
        {"links: the last", kLinks, "key up\nkey enter\n", 2},
    };
    for (const Case& c : cases) {
        // The choice's game clicks past its first line itself.
        std::string input = c.body == kThreeChoices ? "click\nwait 100\n" + c.input : c.input;
        GameRun run = interact("", c.body, input);
        EXPECT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_EQ(firstVariable(run), c.chosen) << c.what;
    }
}

TEST(KeyboardFocus, TheFocusedItemLooksAsThePointerMakesIt) {
    // The second choice highlighted by two presses, and by the pointer on
    // the same way.
    const std::string definitions = "selectcolor #ff0000,#0000ff\n";
    GameRun focused = interact(definitions, kThreeChoices, "click\nwait 100\nkey down\nkey down\n");
    GameRun pointed =
        interact(definitions, kThreeChoices, "click\nwait 100\nmove 34 57\nmove 34 85\n");
    EXPECT_EQ(focused.engine->screen.frontBuffer.bits, pointed.engine->screen.frontBuffer.bits);
    // The pointer rests on the middle of the second text's area: x 9 to 60,
    // y 72 to 99.
    const PointerPosition at = focused.host->pointerPosition();
    EXPECT_EQ(at.x, 34);
    EXPECT_EQ(at.y, 85);
}

// The menu of `rmenu`, opened by Escape at a click wait; its items stand
// at 156 and 184, the nine slots of a list from 128 on, the answers on one
// line with yes at the left.
constexpr const char* kLoadAndSave = "rmenu \"ロード\",load,\"セーブ\",save\n";
constexpr const char* kWaitingPage = "bg white,1\n■@\nmov %1,1\nend\n";

TEST(KeyboardFocus, ReachesTheSystemMenuItsSlotListsAndTheQuestion) {
    struct Case {
        const char* what;
        std::string input;
        Calls calls;
    };
    // The pointer is put away from the lists first.
    const std::string open = "move 630 10\nwait 200\nkey escape\nwait 100\n";
    const Case cases[] = {
        {"the second item, the third slot, yes",
         open + "key down\nkey down\nkey enter\nwait 100\n" +
             "key down\nkey down\nkey down\nkey enter\nwait 100\nkey right\nkey enter\n",
         {{'s', 3}}},
        {"the last slot first going back, then yes",
         open + "key up\nkey enter\nwait 100\nkey up\nkey enter\nwait 100\nkey tab\nkey enter\n",
         {{'s', 9}}},
        {"no shows the list again, where the next slot is taken",
         open + "key up\nkey enter\nwait 100\nkey down\nkey enter\nwait 100\nkey backtab\n" +
             "key enter\nwait 100\nkey down\nkey down\nkey enter\nwait 100\nkey tab\nkey enter\n",
         {{'s', 2}}},
        {"escape leaves the list", open + "key up\nkey enter\nwait 100\nkey escape\n", {}},
        // The refused slot keeps the focus: two lines on is the third.
        {"an empty slot cannot be loaded, a saved one can",
         open + "key down\nkey enter\nwait 100\nkey down\nkey enter\nwait 100\nkey down\n" +
             "key down\nkey enter\nwait 100\nkey tab\nkey enter\n",
         {{'l', 3}}},
        {"the pad: start opens, the d-pad and A pick",
         "move 630 10\nwait 200\npad start\nwait 100\npad up\npad a\nwait 100\npad down\npad "
         "a\nwait 100\n"
         "pad right\npad a\n",
         {{'s', 1}}},
    };
    for (const Case& c : cases) {
        FakeSaves saves;
        saves.slots[2] = SaveSlot{true, SlotTime{12, 3, 9, 5}};
        GameRun run = playInteraction(kLoadAndSave, kWaitingPage, c.input, {}, &saves);
        EXPECT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_EQ(saves.calls, c.calls) << c.what;
    }
}

// A page wait with a page before it, so the lookback has a page to show.
constexpr const char* kTwoPages = "bg white,1\n■\\\n■■@\nmov %1,1\nend\n";

TEST(Wheel, TowardsThePlayerIsAClickAwayOpensTheLookback) {
    struct Case {
        const char* what;
        std::string definitions;
        std::string input;
        int ended;           // %1: the click wait ended
        bool lookbackShown;  // the earlier page in the lookback's colour
        std::string before = "";
    };
    const std::string atWait = "wait 200\nclick\nwait 200\n";
    const Case cases[] = {
        {"towards the player", "", atWait + "wheel -1\n", 1, false},
        {"away, with rlookback", "rlookback\n", atWait + "wheel 1\n", 0, true},
        {"page up, with rlookback", "rlookback\n", atWait + "key pageup\n", 0, true},
        {"the pad's Y, with rlookback", "rlookback\n", atWait + "pad y\n", 0, true},
        {"away, with a menu that holds the lookback", "rmenu \"セーブ\",save,\"回想\",lookback\n",
         atWait + "wheel 2\n", 0, true},
        {"away, with a menu without it", "rmenu \"セーブ\",save\n", atWait + "wheel 1\n", 0, false},
        {"away, with the default right click", "", atWait + "wheel 1\n", 0, false},
        {"away, after rmode 0", "rlookback\n", atWait + "wheel 1\n", 0, false, "rmode 0\n"},
        {"away, then towards closes nothing: the lookback pages", "rlookback\n",
         atWait + "wheel 1\nwait 100\nwheel -1\n", 0, true},
    };
    for (const Case& c : cases) {
        GameRun run = playInteraction(c.definitions, c.before + kTwoPages, c.input);
        EXPECT_EQ(run.status, 0) << c.what << run.messages;
        EXPECT_EQ(run.engine->vars.numeric[1], c.ended) << c.what;
        EXPECT_EQ(cellsInColour(run, bgr(0xFFFF40)) == 1, c.lookbackShown) << c.what;
    }
}

// What each of a gamepad's buttons stands for, as the waits read it.
TEST(Gamepad, EachButtonStandsForAKeyAClickOrAMenuItem) {
    struct Case {
        PadButton button;
        EventKind kind;
        int code;
    };
    const Case cases[] = {
        {PadButton::Up, EventKind::KeyDown, int(Key::Up)},
        {PadButton::Down, EventKind::KeyDown, int(Key::Down)},
        {PadButton::Left, EventKind::KeyDown, int(Key::Left)},
        {PadButton::Right, EventKind::KeyDown, int(Key::Right)},
        {PadButton::A, EventKind::Character, 13},
        {PadButton::B, EventKind::ButtonUp, 0},
        {PadButton::Start, EventKind::ButtonUp, 0},
        {PadButton::Y, EventKind::KeyDown, int(Key::PageUp)},
        {PadButton::LB, EventKind::KeyDown, int(Key::PageUp)},
        {PadButton::RB, EventKind::KeyDown, int(Key::PageDown)},
        {PadButton::RT, EventKind::MenuCommand, kMenuSkip},
        {PadButton::LT, EventKind::MenuCommand, kMenuAutoMode},
        {PadButton::Back, EventKind::Character, 'v'},
        {PadButton::X, EventKind::PadButton, int(PadButton::X)},
    };
    for (const Case& c : cases) {
        TestEngine t;
        Engine& engine = *t.engine;
        engine.shell.menuBar = {MenuEntry{false, kMenuSkip, "skip", false, {}},
                                MenuEntry{false, kMenuAutoMode, "auto", false, {}}};
        engine.host.postEvent(
            HostEvent{EventKind::PadButton, MouseButton::Left, 0, 0, int(c.button)});
        std::optional<HostEvent> handled = handleNextEvent(engine);
        ASSERT_TRUE(handled) << int(c.button);
        EXPECT_EQ(handled->kind, c.kind) << int(c.button);
        EXPECT_EQ(handled->code, c.code) << int(c.button);
        EXPECT_EQ(engine.input.rightClickSeen, c.kind == EventKind::ButtonUp) << int(c.button);
    }
}

// The triggers choose their menu items only where the menu bar holds them:
// automatic mode stays away from a game that does not allow it.
TEST(Gamepad, TheLeftTriggerIsAutomaticModeWhereTheGameAllowsIt) {
    const std::string input = "wait 200\npad lt\n";
    GameRun allowed = playInteraction("automode\n", kTwoPages, input);
    EXPECT_EQ(allowed.engine->vars.numeric[1], 1);
    GameRun refused = playInteraction("", kTwoPages, input);
    EXPECT_EQ(refused.engine->vars.numeric[1], 0);
}

}  // namespace
}  // namespace velkan::test
