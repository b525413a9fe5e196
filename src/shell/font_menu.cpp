#include "shell/font_menu.h"

#include "program/engine.h"
#include "shell/menu_bar.h"

namespace velkan {

// A full restart lists the faces again: the earlier pass's items go, and the
// new ones take the same identifiers.
void enumerateFonts(Engine& engine) {
    std::vector<std::string> faces = engine.host.glyphRasteriser().monospaceJapaneseFaces();
    if (faces.size() > size_t(kFontItemLimit)) faces.resize(kFontItemLimit);
    engine.shell.fontNames = faces;
    setFontItems(engine, faces);
    engine.shell.currentFontItem = kMenuDefaultFont;
    checkMenuItem(engine, kMenuDefaultFont, true);
}

}  // namespace velkan
