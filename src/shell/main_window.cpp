#include "shell/main_window.h"

#include "program/engine.h"
#include "shell/menu_bar.h"
#include "shell/version_box.h"

namespace velkan {

void createMainWindow(Engine& engine) {
    engine.shell.menuBar = initialMenuBar();
    showMenuBar(engine);
    setDefaultVersionLines(engine);
    engine.shell.fullScreen = false;
}

}  // namespace velkan
