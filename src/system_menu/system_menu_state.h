#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/picture.h"
#include "base/rect.h"
#include "system_menu/save_slots.h"
#include "text/text_constants.h"

namespace velkan {

// rightClickMode: what a right click in a wait does.
inline constexpr int32_t kRightClickWindowErase = 0;
inline constexpr int32_t kRightClickMenu = 1;
inline constexpr int32_t kRightClickSubroutine = 2;
inline constexpr int32_t kRightClickLookback = -1;
inline constexpr int32_t kRightClickNothing = -2;

// Action codes of `rmenu` items and `systemcall`.
enum MenuAction : int32_t {
    kActionLookback = 0,
    kActionWindowErase = 1,
    kActionLoad = 2,
    kActionSave = 3,
    kActionReset = 4,
    kActionSkip = 5,
    kActionSaveDialog = 6,
    kActionLoadDialog = 7,
    kActionLookback2 = 8,
    kActionResetDialog = 9,
};

// The words an `rmenu` item may name, with the action each stands for.
struct ActionKeyword {
    std::string_view keyword;
    int32_t action;
};
inline constexpr ActionKeyword kRmenuKeywords[] = {
    {"lookback", kActionLookback},   {"windowerase", kActionWindowErase},
    {"load", kActionLoad},           {"save", kActionSave},
    {"reset", kActionReset},         {"skip", kActionSkip},
    {"lookback2", kActionLookback2}, {"resetdlg", kActionResetDialog},
};

struct MenuItem {
    std::string text;
    int32_t action = kActionLookback;
};

// Copies of the text layers while the menu draws over them.
struct TextLayerBackup {
    Picture colourLayer;
    std::vector<uint8_t> coverage;
    Rect extent;
};

struct SystemMenuState {
    int32_t rightClickMode = kRightClickWindowErase;  // survives resets
    int32_t rightClickEnabled = 1;                    // `rmode`
    bool menuMode = false;                            // runSystemMenu is running
    bool windowEraseView = false;  // the scene is composed without the text window
    std::vector<MenuItem> menuItems;
    std::string rgosubLabel;
    std::string saveMenuTitle;
    std::string loadMenuTitle;
    std::string slotLabelPrefix;
    TextLayerBackup textLayerBackup;
    SaveSlots saveSlots;
};

}  // namespace velkan
