#include "waits/buttons.h"

#include "graphics/loading/picture_loader.h"
#include "program/engine.h"

namespace velkan {

void loadButtonCursors(Engine& engine) {
    auto& marks = engine.buttons.lookbackButtons;
    for (size_t n = 0; n < marks.size(); ++n) {
        if (!marks[n].hasImage()) loadOptionalPicture(engine, marks[n], kLookbackButtonImages[n]);
    }
}

// The table, the mask and the picture's pixels stay.
void forgetButtons(Engine& engine) {
    ButtonState& buttons = engine.buttons;
    buttons.buttonPictureName.clear();
    buttons.buttonTimeout = kNoButtonTimeout;
}

}  // namespace velkan
