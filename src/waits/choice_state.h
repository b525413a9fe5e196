#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "text/text_constants.h"

namespace velkan {

using ChoiceTexts = std::array<std::string, kChoiceTableSize>;

// Which sound of a list plays when.
enum SelectSound { kSelectShown = 0, kSelectPointed = 1, kSelectTaken = 2 };
enum MenuSound {
    kMenuOpened = 0,
    kMenuCancelled = 1,
    kMenuPointed = 2,
    kMenuTaken = 3,
    kMenuRefused = 4,  // also: no earlier page to look back on
    kMenuYes = 5,
    kMenuNo = 6,
};

// The system menu's look, which `menusetwindow` sets.
struct MenuLook {
    int32_t menuFontWidth = kDefaultMenuFontSize;
    int32_t menuFontHeight = kDefaultMenuFontSize;
    int32_t menuPitchX = kDefaultMenuFontSize;
    int32_t menuPitchY = kDefaultMenuPitchY;
    bool menuBold = false;
    bool menuShadow = false;
    int32_t menuColour = kDefaultMenuColour;
};

// The lists of the choice commands and how choices look and sound; the
// definition block's settings start again at every initialisation pass.
struct ChoiceState {
    ChoiceTexts choiceTexts;
    ChoiceTexts choiceLabels;
    ChoiceTexts cselTexts;
    int cselCount = 0;
    int32_t selectOverColour = kDefaultSelectOverColour;
    int32_t selectNormalColour = kDefaultSelectNormalColour;
    int32_t menuOverColour = kDefaultMenuOverColour;
    int32_t menuNormalColour = kDefaultMenuNormalColour;
    int32_t menuThirdColour = kDefaultMenuThirdColour;
    std::array<std::string, kSelectSoundCount> selectSounds;
    std::array<std::string, kMenuSoundCount> menuSounds;
    MenuLook menuLook;
    bool menuBackgroundDrawn = false;  // the menu screen is shaded for the menu open now
};

}  // namespace velkan
