#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/picture.h"
#include "text/text_constants.h"

namespace velkan {

// The wait the text stopped at, which picks its cursor.
enum class ClickWaitKind { None = 0, Click = 1, Page = 2 };

// The cursor and picture of a click or page wait.
inline size_t cursorIndex(ClickWaitKind kind) {
    return kind == ClickWaitKind::Page ? 1 : 0;
}

struct ClickCursor {
    std::string cursorImage;
    bool cursorRelative = true;
    int32_t cursorOffsetX = 0;
    int32_t cursorOffsetY = 0;
};

// The click and page waits: their cursors, sounds and automatic pace.
struct WaitState {
    ClickWaitKind clickWaitKind = ClickWaitKind::None;
    std::array<ClickCursor, 2> cursors;
    std::array<Picture, 2> cursorPictures;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    Picture cursorBackground;
    std::string clickSound;
    std::string pageSound;
    int32_t autoClickTime = 0;
    int32_t autoModeTime = kDefaultAutoModeTime;
    bool autoModeAllowed = false;  // `automode` / `mode_ext`: the menu keeps auto mode
    uint32_t timerBase = 0;
};

}  // namespace velkan
