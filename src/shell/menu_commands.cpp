#include "shell/menu_commands.h"

#include "engine/engine.h"

namespace velkan {
namespace {

constexpr int kTextSpeedChoices = 3;

// A font item's identifier is its place in fontNames.
void chooseFontItem(Engine& engine, int identifier) {
    const auto& names = engine.shell.fontNames;
    if (identifier < 0 || size_t(identifier) >= names.size()) return;
    if (!names[size_t(identifier)].empty()) engine.shell.menuFontName = names[size_t(identifier)];
}

}  // namespace

void runMenuCommand(Engine& engine, int identifier) {
    ShellState& shell = engine.shell;
    InputState& input = engine.input;
    if (identifier >= kMenuTextSpeedSlow && identifier < kMenuTextSpeedSlow + kTextSpeedChoices) {
        input.textSpeedChoice = identifier - kMenuTextSpeedSlow;
        return;
    }
    switch (identifier) {
        case kMenuDefaultFont:
            shell.menuFontName = engine.text.defaultFontFace;
            break;
        case kMenuPageMode:
            if (!input.autoClick) input.pageMode = true;
            break;
        case kMenuDefaultDisplayStyle:
            input.pageMode = false;
            break;
        default:
            chooseFontItem(engine, identifier);
            break;
    }
}

}  // namespace velkan
