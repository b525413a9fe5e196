/*
 * Sets up the window's menu and switches between window and full screen. Each switch asks the host
 * first; if the host refuses, the flags, the bar and the check marks stay as they were. Once in
 * full screen, followPointerForMenuBar shows or hides the bar from the pointer's height.
 */
#include "shell/main_window.h"

#include "program/engine.h"
#include "shell/menu_bar.h"
#include "shell/version_box.h"

namespace velkan {
namespace {

constexpr int kMenuRevealHeight = 20;

// The pointer may be at the top already: the menu logic runs once at once.
void postPointerAtTop(Engine& engine) {
    engine.host.postEvent(HostEvent{EventKind::MouseMove, MouseButton::Left, 0, 1, 0});
}

void setMenuHidden(Engine& engine, bool hidden) {
    engine.shell.menuHidden = hidden;
    engine.host.setMenuBarVisible(!hidden);
}

}  // namespace

void createMainWindow(Engine& engine) {
    // The bar has to be built before showMenuBar, which passes the stored one to the host.
    engine.shell.menuBar = initialMenuBar(engine.host.playerLanguage());
    showMenuBar(engine);
    setDefaultVersionLines(engine);
    engine.shell.fullScreen = false;
}

void enterFullScreen(Engine& engine) {
    if (engine.shell.fullScreen || !engine.host.setFullScreen(true)) return;
    engine.shell.fullScreen = true;
    setMenuHidden(engine, true);
    moveMenuCheck(engine, kMenuWindow, kMenuFullScreen);
    postPointerAtTop(engine);
}

void leaveFullScreen(Engine& engine) {
    if (!engine.shell.fullScreen || !engine.host.setFullScreen(false)) return;
    engine.shell.fullScreen = false;
    setMenuHidden(engine, false);
    moveMenuCheck(engine, kMenuFullScreen, kMenuWindow);
    postPointerAtTop(engine);
}

void followPointerForMenuBar(Engine& engine, int y) {
    if (!engine.shell.fullScreen) return;
    bool nearTop = y < kMenuRevealHeight;
    // Equal values mean the bar is in the wrong state. With y = 5 and the bar hidden, both are
    // true and it is shown; with y = 5 and the bar already visible, the host is not called.
    if (nearTop == engine.shell.menuHidden) setMenuHidden(engine, !nearTop);
}

}  // namespace velkan
