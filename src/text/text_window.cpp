#include "text/text_window.h"

#include "engine/engine.h"

namespace velkan {

const char kDefaultFontFace[] = "ＭＳ ゴシック";

void resetTextWindow(Engine& engine) {
    engine.text.column = 0;
    engine.text.row = 0;
}

void hideTextWindow(Engine&) {}

}  // namespace velkan
