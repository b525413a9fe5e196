/*
 * Carries out menu commands. runMenuCommand picks a helper by identifier, and the helper usually
 * moves the check marks and stores the choice in the engine's shell, input or sound state, where
 * other code reads it. Full screen and the version box are passed on to their own modules.
 * Identifiers the switch does not name are tried as font items, so the font numbers must stay
 * clear of the command identifiers.
 */
#include "shell/menu_commands.h"

#include <algorithm>

#include "persist/read_marks.h"
#include "platform/optical_drives.h"
#include "platform/ui_texts.h"
#include "program/engine.h"
#include "shell/main_window.h"
#include "shell/menu_bar.h"
#include "shell/version_box.h"
#include "sound/cd_audio.h"

namespace velkan {
namespace {

constexpr size_t kCdDriveLength = 11;

void chooseFont(Engine& engine, int item, const std::string& face) {
    engine.shell.menuFontName = face;
    // Takes the mark off the item in currentFontItem, so that field may only change afterwards.
    moveMenuCheck(engine, engine.shell.currentFontItem, item);
    engine.shell.currentFontItem = item;
}

// Only items that were put in the menu name a face.
void chooseFontItem(Engine& engine, int item) {
    const auto& names = engine.shell.fontNames;
    // The identifier is the index into fontNames. Unknown command identifiers also end up here and
    // are dropped.
    if (item < 0 || size_t(item) >= names.size()) return;
    chooseFont(engine, item, names[item]);
}

void chooseTextSpeed(Engine& engine, int item) {
    for (int speed : {kMenuSpeedSlow, kMenuSpeedNormal, kMenuSpeedFast}) {
        checkMenuItem(engine, speed, speed == item);
    }
    // The three speed identifiers are consecutive, so the choice is 0, 1 or 2: fast gives 40016 -
    // 40014 = 2.
    engine.input.textSpeedChoice = item - kMenuSpeedSlow;
}

void setPageMode(Engine& engine, bool on) {
    // Page mode cannot be switched on while autoClick is set; switching it off is not held back.
    if (on && engine.input.autoClick) return;
    moveMenuCheck(engine, on ? kMenuDefaultStyle : kMenuOnePage,
                  on ? kMenuOnePage : kMenuDefaultStyle);
    engine.input.pageMode = on;
}

void setWave(Engine& engine, bool on) {
    moveMenuCheck(engine, on ? kMenuWaveOff : kMenuWaveOn, on ? kMenuWaveOn : kMenuWaveOff);
    engine.sound.waveEnabled = on;
}

void setCd(Engine& engine, bool on) {
    // Playback is stopped before the flag is cleared. Switching on only sets the flag and the mark
    // and starts no track.
    if (!on) stopCd(engine);
    moveMenuCheck(engine, on ? kMenuCdOff : kMenuCdOn, on ? kMenuCdOn : kMenuCdOff);
    engine.sound.cdEnabled = on;
}

// The choice only sets cdDrive; a drive other than the default closes the
// CD device so that the next CD command opens it.
void openCdDriveDialog(Engine& engine) {
    const UiLanguage language = engine.host.playerLanguage();
    std::vector<std::string> entries = opticalDrives();
    // Drive names longer than 11 bytes are left out of the list.
    std::erase_if(entries, [](const std::string& drive) { return drive.size() > kCdDriveLength; });
    entries.insert(entries.begin(), std::string(uiText(UiText::Default, language)));
    // The default entry was just inserted, so begin() + 1 is valid. With two drives and the second
    // one stored, `current` is at index 2; a stored drive that is no longer present selects entry
    // 0.
    auto current = std::find(entries.begin() + 1, entries.end(), engine.shell.cdDrive);
    size_t selected = current == entries.end() ? 0 : size_t(current - entries.begin());
    auto chosen =
        engine.host.chooseFromList(uiText(UiText::CdDriveTitle, language), entries, selected);
    if (!chosen || *chosen >= entries.size()) return;
    // Going back to the default empties cdDrive and leaves the CD device as it is.
    if (*chosen == 0) {
        engine.shell.cdDrive.clear();
        return;
    }
    engine.shell.cdDrive = entries[*chosen];
    stopCdDevice(engine);
    closeCdDevice(engine);
}

}  // namespace

void runMenuCommand(Engine& engine, int identifier) {
    switch (identifier) {
        case kMenuExit:
            // The request to close goes through the event queue instead of ending the run from
            // inside the menu command.
            engine.host.postEvent(HostEvent{EventKind::Close});
            break;
        case kMenuFullScreen:
            enterFullScreen(engine);
            break;
        case kMenuWindow:
            leaveFullScreen(engine);
            break;
        case kMenuDefaultFont:
            // The default item stands for the script's default face, which has no entry in
            // fontNames, so it cannot go through chooseFontItem.
            chooseFont(engine, kMenuDefaultFont, engine.text.defaultFontFace);
            break;
        case kMenuVersion:
            showVersionBox(engine);
            break;
        case kMenuSkip:
            // Skipping starts only if skipModeMayStart allows it; otherwise the command has no
            // effect.
            if (skipModeMayStart(engine)) engine.input.skipMode = true;
            break;
        case kMenuOnePage:
            setPageMode(engine, true);
            break;
        case kMenuDefaultStyle:
            setPageMode(engine, false);
            break;
        case kMenuSpeedSlow:
        case kMenuSpeedNormal:
        case kMenuSpeedFast:
            chooseTextSpeed(engine, identifier);
            break;
        case kMenuWaveOn:
            setWave(engine, true);
            break;
        case kMenuWaveOff:
            setWave(engine, false);
            break;
        case kMenuAutoMode:
            engine.input.autoMode = true;
            break;
        case kMenuCdDrive:
            openCdDriveDialog(engine);
            break;
        case kMenuCdOn:
            setCd(engine, true);
            break;
        case kMenuCdOff:
            setCd(engine, false);
            break;
        default:
            chooseFontItem(engine, identifier);
            break;
    }
}

}  // namespace velkan
