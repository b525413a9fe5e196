// The right-click action: the menu of `rmenu` and every kind of item, the
// slot lists and their questions over the save slots, `rgosub`, and the
// same actions called by `systemcall`.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "menu_games.h"
#include "system_menu/slot_menu.h"

namespace velkan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Calls = std::vector<std::pair<char, int>>;

constexpr int32_t kWhiteRgb = 0xFFFFFF;
constexpr int32_t kShadeRgb = 0x999999;  // the menu's and the window's shade over white
constexpr int32_t kLookbackYellow = 0xFFFF40;

// Eight items, one of each kind, stacked around the middle: item i spans
// 128 + 28 i to 156 + 28 i.
constexpr const char* kEveryItem =
    "rmenu \"セーブ\",save,\"ロード\",load,\"回想\",lookback,\"消す\",windowerase,"
    "\"終了\",reset,\"スキップ\",skip,\"回想２\",lookback2,\"タイトル\",resetdlg\n";
enum Item { kSave, kLoad, kLookbackItem, kErase, kReset, kSkip, kLookback2, kResetDialog };

std::string pointAndClick(int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return "move " + at + "\nwait 50\nclick " + at + "\nwait 50\n";
}

std::string item(Item i) {
    return pointAndClick(320, 142 + 28 * int(i));
}

// Nine slots: slot n's line spans 128 + 28 n to 156 + 28 n.
std::string slot(int n) {
    return pointAndClick(320, 142 + 28 * n);
}

const std::string kYes = pointAndClick(250, 282);
const std::string kNo = pointAndClick(400, 282);

// %200 counts the game's starts; a page before the one being read, then
// three blocks and a click wait; %1 tells whether it ended.
constexpr const char* kPage = "add %200,1\nbg white,1\n■\\\n■■■@\nmov %1,1\n■@\nend\n";
constexpr const char* kAtTheWait = "wait 200\nclick\nwait 200\nrclick\nwait 100\n";

struct Seen {
    int32_t pixel;    // at the top-left corner: the scene, shaded or not
    int whiteBlocks;  // the page's text in the window
    int lookbackBlocks;
    int ended;    // %1
    int starts;   // %200
    Calls calls;  // of the save slots
};

struct Case {
    const char* what;
    std::string definitions;
    std::string input;
    Seen seen;
    std::vector<SaveSlot> slots = std::vector<SaveSlot>(kDefaultSaveSlotCount);
    std::string body = kPage;
    int refusedSlot = 0;
};

void expectSeen(const Case& c) {
    FakeSaves saves;
    saves.slots = c.slots;
    saves.refusedSlot = c.refusedSlot;
    GameRun run = playInteraction(c.definitions, c.body, c.input, {}, &saves);
    EXPECT_EQ(run.status, 0) << c.what << run.messages;
    EXPECT_EQ(windowPixel(run, 2, 2), bgr(c.seen.pixel)) << c.what;
    EXPECT_EQ(cellsInColour(run, bgr(kWhiteRgb)), c.seen.whiteBlocks) << c.what;
    EXPECT_EQ(cellsInColour(run, bgr(kLookbackYellow)), c.seen.lookbackBlocks) << c.what;
    EXPECT_EQ(run.engine->vars.numeric[1], c.seen.ended) << c.what;
    EXPECT_EQ(run.engine->vars.numeric[200], c.seen.starts) << c.what;
    EXPECT_EQ(saves.calls, c.seen.calls) << c.what;
}

std::vector<SaveSlot> slotThreeUsed() {
    std::vector<SaveSlot> slots(kDefaultSaveSlotCount);
    slots[2] = SaveSlot{true, SlotTime{12, 3, 9, 5}};
    return slots;
}

// Each row: what the player does once the menu is open, and what is seen.
TEST(SystemMenu, EveryItemDoesWhatItSays) {
    struct ItemCase {
        const char* what;
        std::string input;
        Seen seen;
        bool slotThreeUsed = false;
        int refusedSlot = 0;
    };
    const std::string close = "rclick\nwait 100\n";
    const ItemCase cases[] = {
        {"the menu over the shaded scene, the page put away", "", {kShadeRgb, 0, 0, 0, 1, {}}},
        {"a right click closes it and the page comes back", close, {kShadeRgb, 3, 0, 0, 1, {}}},
        {"the click wait beneath goes on",
         close + "click\nwait 100\n",
         {kShadeRgb, 3, 0, 1, 1, {}}},
        {"a click beside the items does nothing",
         pointAndClick(320, 50),
         {kShadeRgb, 0, 0, 0, 1, {}}},
        {"lookback", item(kLookbackItem), {kShadeRgb, 0, 1, 0, 1, {}}},
        {"lookback, closed", item(kLookbackItem) + close, {kShadeRgb, 3, 0, 0, 1, {}}},
        {"windowerase shows the scene alone", item(kErase), {kWhiteRgb, 23, 0, 0, 1, {}}},
        {"windowerase ends at a click, the wait does not",
         item(kErase) + "click\nwait 100\n",
         {kShadeRgb, 3, 0, 0, 1, {}}},
        {"save to slot 2", item(kSave) + slot(2) + kYes, {kShadeRgb, 3, 0, 0, 1, {{'s', 2}}}},
        {"save, no: the list again, then cancelled",
         item(kSave) + slot(2) + kNo + close,
         {kShadeRgb, 3, 0, 0, 1, {}}},
        {"save, question cancelled: the list again, then slot 4",
         item(kSave) + slot(2) + close + slot(4) + kYes,
         {kShadeRgb, 3, 0, 0, 1, {{'s', 4}}}},
        {"load refuses an empty slot and takes a used one",
         item(kLoad) + slot(1) + slot(3) + kYes,
         {kShadeRgb, 0, 0, 1, 1, {{'l', 3}}},
         true},
        {"load cancelled", item(kLoad) + close, {kShadeRgb, 3, 0, 0, 1, {}}, true},
        {"a load the file refuses: the page comes back and the wait goes on waiting",
         item(kLoad) + slot(3) + kYes,
         {kShadeRgb, 3, 0, 0, 1, {{'l', 3}}},
         true,
         3},
        {"reset, yes: the game starts again",
         item(kReset) + kYes + "wait 100\nclick\nwait 100\n",
         {kShadeRgb, 1, 0, 0, 2, {}}},
        {"reset, no: the menu again", item(kReset) + kNo, {kShadeRgb, 0, 0, 0, 1, {}}},
        {"reset, no, then cancelled", item(kReset) + kNo + close, {kShadeRgb, 3, 0, 0, 1, {}}},
        {"skip closes the menu and skips past the wait", item(kSkip), {kShadeRgb, 3, 0, 1, 1, {}}},
        {"lookback2 empties the window", item(kLookback2), {kShadeRgb, 0, 0, 0, 1, {}}},
        {"resetdlg, yes",
         item(kResetDialog) + "yes\nwait 100\nclick\nwait 100\n",
         {kShadeRgb, 1, 0, 0, 2, {}}},
        {"resetdlg, no: the page comes back",
         item(kResetDialog) + "no\n",
         {kShadeRgb, 3, 0, 0, 1, {}}},
    };
    for (const ItemCase& c : cases) {
        Case run{c.what, kEveryItem, kAtTheWait + c.input, c.seen};
        if (c.slotThreeUsed) run.slots = slotThreeUsed();
        run.refusedSlot = c.refusedSlot;
        expectSeen(run);
    }
    Case off{"no menu with rmode 0", kEveryItem, kAtTheWait, {kShadeRgb, 3, 0, 0, 1, {}}};
    off.body = "add %200,1\nbg white,1\n■\\\nrmode 0\n■■■@\nmov %1,1\n■@\nend\n";
    expectSeen(off);
}

TEST(SystemMenu, TheResetDialogAsksInAMessageBox) {
    GameRun run = playInteraction(kEveryItem, kPage, std::string(kAtTheWait) + item(kResetDialog));
    EXPECT_THAT(run.messages, HasSubstr(utf8("タイトルに戻る") + "\n" +
                                        utf8("タイトルに戻ります。よろしいですか？")));
}

// `menusetwindow` sets the menu's font, spacing and shade: with a line
// spacing of 12 the second of two items spans 240 to 272.
TEST(SystemMenu, MenusetwindowSetsItsSpacingAndShade) {
    const std::string definitions =
        "menusetwindow 20,20,0,12,0,0,#ff0000\nrmenu \"回想\",lookback,\"消す\",windowerase\n";
    GameRun erased =
        playInteraction(definitions, kPage, std::string(kAtTheWait) + pointAndClick(320, 270));
    EXPECT_EQ(windowPixel(erased, 2, 2), bgr(kWhiteRgb));  // the window erase view

    GameRun shaded = playInteraction(definitions, kPage, kAtTheWait);
    EXPECT_EQ(windowPixel(shaded, 2, 2), bgr(0xFF0000));
}

// A right click starts the subroutine; its return shows the interrupted
// wait again, and the rest of that line is not typed: the first line keeps
// its three blocks.
TEST(SystemMenu, RgosubRunsASubroutineForTheWait) {
    const std::string body = "bg white,1\n■■■@■■\nmov %1,1\n■@\nend\n*rsub\nadd %2,1\nreturn\n";
    GameRun during = playInteraction("rgosub *rsub\n", body, "wait 200\nrclick\nwait 200\n");
    EXPECT_EQ(during.engine->vars.numeric[2], 1);
    EXPECT_EQ(during.engine->vars.numeric[1], 0);

    GameRun after =
        playInteraction("rgosub *rsub\n", body, "wait 200\nrclick\nwait 200\nclick\nwait 200\n");
    EXPECT_EQ(after.engine->vars.numeric[2], 1);
    EXPECT_EQ(after.engine->vars.numeric[1], 1);
    EXPECT_EQ(cellsInColour(after, bgr(kWhiteRgb)), 3);
}

// The same actions from the script, after a page: `systemcall` leaves the
// page's text layers as they are.
TEST(SystemMenu, SystemcallRunsEachAction) {
    struct CallCase {
        const char* what;
        std::string definitions;
        std::string keyword;
        std::string input;
        Seen seen;
        bool slotThreeUsed = false;
    };
    const CallCase cases[] = {
        {"lookback", "", "lookback", "", {kShadeRgb, 0, 1, 0, 1, {}}},
        {"lookback, closed", "", "lookback", "rclick\nwait 100\n", {kShadeRgb, 3, 0, 1, 1, {}}},
        {"windowerase", "", "windowerase", "", {kWhiteRgb, 23, 0, 0, 1, {}}},
        {"windowerase, ended", "", "windowerase", "click\nwait 100\n", {kShadeRgb, 3, 0, 1, 1, {}}},
        {"save", "", "save", slot(5) + kYes, {kShadeRgb, 3, 0, 1, 1, {{'s', 5}}}},
        {"load", "", "load", slot(3) + kYes, {kShadeRgb, 0, 0, 1, 1, {{'l', 3}}}, true},
        {"reset", "", "reset", kYes + "wait 100\nclick\nwait 100\n", {kShadeRgb, 1, 0, 0, 2, {}}},
        {"reset, no", "", "reset", kNo, {kShadeRgb, 3, 0, 1, 1, {}}},
        {"skip", "", "skip", "", {kShadeRgb, 3, 0, 1, 1, {}}},
        {"resetdlg, no", "", "resetdlg", "no\n", {kShadeRgb, 3, 0, 1, 1, {}}},
        {"savedlg saves to the slot answered",
         "",
         "savedlg,\"unused\"",
         "answer 2\n",
         {kShadeRgb, 3, 0, 1, 1, {{'s', 2}}}},
        {"savedlg cancelled", "", "savedlg", "answer cancel\n", {kShadeRgb, 3, 0, 1, 1, {}}},
        {"loaddlg asks again past an empty slot",
         "",
         "loaddlg",
         "answer 1\nanswer 3\n",
         {kShadeRgb, 3, 0, 1, 1, {{'l', 3}}},
         true},
        {"rmenu opens the menu",
         kEveryItem,
         "rmenu",
         item(kSave) + slot(1) + kYes,
         {kShadeRgb, 3, 0, 1, 1, {{'s', 1}}}},
        {"other actions under rgosub do nothing",
         "rgosub *rsub\n",
         "save",
         "",
         {kShadeRgb, 3, 0, 1, 1, {}}},
        {"rmode 0 leaves systemcall working",
         "",
         "save",
         slot(5) + kYes,
         {kShadeRgb, 3, 0, 1, 1, {{'s', 5}}}},
        {"rlookback makes every action the lookback",
         "rlookback\n",
         "save",
         "",
         {kShadeRgb, 0, 1, 0, 1, {}}},
    };
    for (const CallCase& c : cases) {
        Case run{c.what, c.definitions, "wait 200\nclick\nwait 200\n" + c.input, c.seen};
        if (c.slotThreeUsed) run.slots = slotThreeUsed();
        const std::string rmodeOff = std::string(c.what).starts_with("rmode") ? "rmode 0\n" : "";
        run.body = rmodeOff + "add %200,1\nbg white,1\n■\\\n■■■\nsystemcall " + c.keyword +
                   "\nmov %1,1\n■@\nend\n*rsub\nreturn\n";
        expectSeen(run);
    }
}

// Called from the script under `rgosub`, the right-click action runs the
// subroutine, whose return goes on after the command: there is no wait to
// show again, whatever wait came before.
TEST(SystemMenu, SystemcallRmenuUnderRgosubGoesOnAfterTheCommand) {
    const std::string body =
        "bg white,1\n■\\\n■■■\nsystemcall rmenu\nmov %1,1\n■@\nend\n*rsub\nadd %2,1\nreturn\n";
    GameRun run = playInteraction("rgosub *rsub\n", body, "wait 200\nclick\nwait 200\n");
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.engine->vars.numeric[2], 1);
    EXPECT_EQ(run.engine->vars.numeric[1], 1);
}

// Slot lines: the prefix, the number and the date in full-width forms, the
// numbers lined up from ten slots on.
TEST(SystemMenu, SlotLinesNameTheSlotAndItsDate) {
    TestEngine t;
    Engine& engine = *t.engine;
    engine.menu.slotLabelPrefix = "栞";
    struct Case {
        int index;
        int count;
        bool used;
        SlotTime saved;
        std::string line;
    };
    const Case cases[] = {
        {0, 9, false, {}, "栞１　－－－－－－－－－－－－"},
        {0, 12, false, {}, "栞　１　－－－－－－－－－－－－"},
        {11, 12, false, {}, "栞１２　－－－－－－－－－－－－"},
        {2, 9, true, {12, 3, 9, 5}, "栞３　１２月　３日　９時０５分"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8(slotLine(engine, c.index, c.count, c.used, c.saved)), utf8(c.line))
            << c.index << " of " << c.count;
    }
}

TEST(SystemMenu, Errors) {
    expectFatalErrors({
        {"an rmenu keyword of no action",
         "*define\nrmenu \"a\",save,\"b\",quit\ngame\n*start\nend\n", "エラー",
         "rmenu命令へのパラメータが間違っています。"},
        {"systemcall of no action", "*define\ngame\n*start\nsystemcall quit\nend\n", "エラー",
         "systemcall命令へのパラメータが間違っています。"},
    });
    // A right click with a full subroutine stack.
    const std::string deep =
        "mov %0,0\ngosub *deeper\nend\n*deeper\ninc %0\nif %0<1000 gosub *deeper\n■@\nreturn\n"
        "*r\nreturn\n";
    GameRun run = playInteraction("rgosub *r\n", deep, "wait 200\nrclick\nwait 100\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.messages,
                ::testing::StartsWith(utf8("スタックエラー") + "\n" +
                                      utf8("rgosub処理のせいでスタックが溢れました。")));
}

}  // namespace
}  // namespace velkan::test
