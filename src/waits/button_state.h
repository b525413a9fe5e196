#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/picture.h"
#include "text/text_constants.h"

namespace velkan {

// One rectangle of the button table. The signs of the source give the kind:
// srcY < 0 a sprite button, else srcX < 0 a choice-text button, else a
// picture button whose highlighted look lies at (srcX, srcY) of buttonPicture.
struct ButtonEntry {
    int32_t number = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t srcX = 0;
    int32_t srcY = 0;
    int32_t right = 0;  // the hit rectangle, inclusive
    int32_t bottom = 0;
};

struct ButtonState {
    std::array<ButtonEntry, kButtonTableSize> buttonTable{};
    int buttonCount = 0;
    Picture buttonPicture;  // the highlighted looks of picture buttons; `blt` copies from it
    std::string buttonPictureName;
    int32_t buttonTimeout = kNoButtonTimeout;
    int32_t buttonElapsed = 0;
    int32_t buttonMask = kNoButtonMask;
    bool keepWindowOnButtons = false;  // `btnnowindowerase`
    // The lookback's page marks: up on, up off, down on, down off.
    std::array<Picture, 4> lookbackButtons;
};

}  // namespace velkan
