#pragma once
#include <cstdint>

namespace velkan {

// rightClickMode: what a right click in a wait does.
inline constexpr int32_t kRightClickWindowErase = 0;
inline constexpr int32_t kRightClickMenu = 1;
inline constexpr int32_t kRightClickSubroutine = 2;
inline constexpr int32_t kRightClickLookback = -1;
inline constexpr int32_t kRightClickNothing = -2;

struct SystemMenuState {
    int32_t rightClickMode = kRightClickWindowErase;  // survives resets
    int32_t rightClickEnabled = 1;                    // `rmode`
    bool menuMode = false;                            // runSystemMenu is running
    bool windowEraseView = false;  // the scene is composed without the text window
};

}  // namespace velkan
