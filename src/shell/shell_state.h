#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/cursor_image.h"
#include "platform/host_event.h"
#include "platform/menu_model.h"
#include "shell/menu_ids.h"

namespace velkan {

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

struct ShellState {
    bool debugMode = false;    // "debug.314" exists
    std::string menuFontName;  // the font chosen in the menu; `game` starts it
    MenuBar menuBar;
    int currentFontItem = kMenuDefaultFont;
    std::vector<std::string> fontNames;  // fontNames[i]: the face of font item i
    bool fullScreen = false;
    bool menuHidden = false;  // full screen, the pointer away from the top
    std::string cdDrive;      // empty: the default drive
    bool timer1Running = false;
    std::string versionLines[2];
    std::optional<CursorImage> customCursor;
};

}  // namespace velkan
