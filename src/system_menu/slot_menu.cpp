/*
 * Shows the save slots and lets the player choose one, either as a list drawn on the game screen
 * or in a dialog of the host. Both take the slots from engine.menu.saveSlots and build their lines
 * with slotLine. The drawn list only returns the chosen index and label and leaves saving or
 * loading to its caller, while the dialog carries it out itself.
 */
#include "system_menu/slot_menu.h"

#include <algorithm>

#include "engine/text_format.h"
#include "program/engine.h"
#include "system_menu/menu_lines.h"
#include "system_menu/save_slots.h"

namespace velkan {
namespace {

constexpr const char* kFullWidthSpace = "　";
constexpr char kFullWidthDigitLead = '\x82';
// Full-width digits follow one another in Shift-JIS from 82 4F for 0, so '7' becomes 82 56.
constexpr char kFullWidthZeroTrail = '\x4F';

// ASCII digits and spaces in their full-width forms. Neither byte can be
// the second byte of a Shift-JIS character, so the rest passes unchanged.
std::string fullWidth(const std::string& text) {
    std::string wide;
    for (char byte : text) {
        if (byte >= '0' && byte <= '9') {
            wide += kFullWidthDigitLead;
            wide += char(kFullWidthZeroTrail + (byte - '0'));
        } else if (byte == ' ') {
            wide += kFullWidthSpace;
        } else {
            wide += byte;
        }
    }
    return wide;
}

// Numbers line up from ten slots on.
std::string slotLabel(const Engine& engine, int index, int slotCount) {
    std::string label = engine.menu.slotLabelPrefix;
    // With 12 slots, index 8 gets a space before its 9 and lines up with the two digits of index
    // 9, which shows 10. With nine slots or fewer no space is added.
    if (slotCount > 9 && index < 9) label += kFullWidthSpace;
    return label + fullWidth(std::to_string(index + 1));
}

// Keeps a left or top position on the screen when the text or list is too large to be centred.
int atLeastOne(int value) {
    return std::max(1, value);
}

}  // namespace

std::string slotLine(const Engine& engine, int index, int slotCount, bool used,
                     const SlotTime& saved) {
    std::string line = slotLabel(engine, index, slotCount) + kFullWidthSpace;
    if (!used) return line + "－－－－－－－－－－－－";
    // The padded fields keep the date at one length whatever its values, as the centring and the
    // shared right edge in slotMenu need. The padding spaces become full-width along with the
    // digits.
    return line + fullWidth(formatText("%2d月%2d日%2d時%02d分", saved.month, saved.day, saved.hour,
                                       saved.minute));
}

int slotMenu(Engine& engine, SlotMenuMode mode, std::string& label) {
    const MenuLook& look = engine.choices.menuLook;
    const ChoiceState& choices = engine.choices;
    const ScreenState& screen = engine.screen;
    // The colours and the later test for an empty slot both use this one reading of the list.
    const std::vector<SaveSlot> slots = engine.menu.saveSlots.list(engine);
    // Slots beyond kLabelledSlots are not shown, and n also decides whether the numbers are
    // padded.
    const int n = int(std::min<size_t>(slots.size(), kLabelledSlots));
    const std::string& title =
        mode == SlotMenuMode::Save ? engine.menu.saveMenuTitle : engine.menu.loadMenuTitle;
    // The title stands two pitches above the first line. With 10 slots, a pitch of 30 and a height
    // of 480, it is at 240 - 180 = 60 and the list starts at 240 - 120 = 120.
    drawMenuText(engine, title, atLeastOne(centredMenuLeft(engine, title.size())),
                 atLeastOne(screen.screenHeight / 2 - (n / 2 + 1) * look.menuPitchY),
                 engine.text.window.textColour);
    playMenuSound(engine, kMenuOpened);
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) {
        texts.push_back(slotLine(engine, i, n, slots[size_t(i)].used, slots[size_t(i)].saved));
    }
    // Every line is as long as the first; the right edge itself is on it.
    const int centred = centredMenuLeft(engine, texts.empty() ? 0 : texts[0].size());
    const int left = atLeastOne(centred);
    // Mirrors the left edge about the middle of the screen; the added 1 makes up for the hit test
    // leaving out the right edge. At a width of 640 and a left edge of 200 this gives 441, so x =
    // 440 still counts.
    const int right = 2 * (screen.screenWidth / 2) - centred + 1;
    const int top = atLeastOne(screen.screenHeight / 2 - (n / 2 - 1) * look.menuPitchY);
    MenuLines lines;
    for (int i = 0; i < n; ++i) {
        const int y = top + i * look.menuPitchY;
        const int32_t colour =
            slots[size_t(i)].used ? choices.menuNormalColour : choices.menuThirdColour;
        // The text is moved out of texts here, so the first line had to be measured before this
        // loop.
        lines.lines.push_back(MenuLine{std::move(texts[size_t(i)]), left, y, colour,
                                       Rect{left, y, right, y + look.menuPitchY}});
    }
    drawMenuLines(engine, lines);
    for (;;) {
        if (waitForMenuRelease(engine, lines) == MouseButton::Right) {
            playMenuSound(engine, kMenuCancelled);
            unlightMenuLine(engine, lines);
            return -1;
        }
        const int i = lines.current;
        // A release off the list chooses nothing.
        if (i < 0) continue;
        // An empty slot cannot be loaded: the refusal sounds, and the list stays open with the
        // line still lit.
        if (mode == SlotMenuMode::Load && !slots[size_t(i)].used) {
            playMenuSound(engine, kMenuRefused);
            continue;
        }
        playMenuSound(engine, kMenuTaken);
        unlightMenuLine(engine, lines);
        // The same n as in the list gives the label the same padding as the line shown.
        label = slotLabel(engine, i, n);
        return i;
    }
}

void runSaveDialog(Engine& engine, SlotMenuMode mode) {
    const bool save = mode == SlotMenuMode::Save;
    const std::vector<SaveSlot> slots = engine.menu.saveSlots.list(engine);
    SlotDialogRequest request;
    request.caption = save ? "セーブメニュー" : "ロードメニュー";
    request.okText = save ? "セーブ" : "ロード";
    for (size_t i = 0; i < slots.size(); ++i) {
        request.lines.push_back(
            slotLine(engine, int(i), int(slots.size()), slots[i].used, slots[i].saved));
        // One flag goes in for each line, in the same order; empty slots can be chosen only for
        // saving.
        request.choosable.push_back(save || slots[i].used);
    }
    const std::optional<int> line = engine.host.slotDialog(request);
    // No line means the dialog was left without a choice, so nothing is saved and gameLoaded keeps
    // its value.
    if (!line) return;
    if (save) {
        engine.menu.saveSlots.save(engine, *line + 1);
        return;
    }
    // The line index becomes a slot number counted from 1. A refused file sets gameLoaded to
    // false.
    engine.exec.gameLoaded = engine.menu.saveSlots.load(engine, *line + 1);
}

}  // namespace velkan
