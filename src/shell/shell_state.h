#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_event.h"

namespace velkan {

inline constexpr int kMenuExit = 40001;
inline constexpr int kMenuFullScreen = 40002;
inline constexpr int kMenuDefaultFont = 40004;
inline constexpr int kMenuPageMode = 40007;
inline constexpr int kMenuDefaultDisplayStyle = 40008;  // "デフォルト"
inline constexpr int kMenuTextSpeedSlow = 40014;        // normal and fast follow
inline constexpr int kMenuWaveOn = 40017;
inline constexpr int kMenuWaveOff = 40018;
inline constexpr int kMenuAutoMode = 40019;
inline constexpr int kMenuCdOn = 40021;
inline constexpr int kMenuCdOff = 40022;

// What the window procedure has seen; every wait reads these.
struct InputState {
    bool leftClickSeen = false;
    bool rightClickSeen = false;
    bool skipMode = false;
    bool autoMode = false;
    bool autoClick = false;
    bool pageMode = false;
    int textSpeedChoice = 1;
    bool stopWaveOnClick = false;  // the voice shortcut stops at the next click
    int mouseX = 0;                // a character event stores its code here
    int mouseY = 0;
    int clickX = 0;
    int clickY = 0;
    EventKind lastEvent = EventKind::MouseMove;
};

// The menu's settings, kept in "envdata" between runs.
struct ShellState {
    bool debugMode = false;    // "debug.314" exists
    std::string menuFontName;  // the font chosen in the menu; `game` starts it
    bool fullScreen = false;
    std::string cdDrive;  // empty: the default drive
    // The face of each font menu item, by the item's identifier.
    std::vector<std::string> fontNames;
};

}  // namespace velkan
