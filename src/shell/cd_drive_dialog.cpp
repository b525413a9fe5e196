/*
 * Offers the CD drives in a list whose first entry stands for the default, stored as an empty
 * cdDrive.
 */
#include "shell/cd_drive_dialog.h"

#include <algorithm>

#include "platform/optical_drives.h"
#include "program/engine.h"
#include "sound/cd_audio.h"

namespace velkan {
namespace {

constexpr size_t kCdDriveLength = 11;

}  // namespace

void openCdDriveDialog(Engine& engine) {
    std::vector<std::string> entries = opticalDrives();
    std::erase_if(entries, [](const std::string& drive) { return drive.size() > kCdDriveLength; });
    entries.insert(entries.begin(), "デフォルト");
    // The search skips the default entry. A stored drive that is second among the drives gives
    // index 2; one no longer listed falls back to 0.
    auto current = std::find(entries.begin() + 1, entries.end(), engine.shell.cdDrive);
    size_t selected = current == entries.end() ? 0 : size_t(current - entries.begin());
    auto chosen = engine.host.chooseFromList("ＣＤドライブ選択", entries, selected);
    // A dismissed dialog leaves the drive and the device as they were.
    if (!chosen || *chosen >= entries.size()) return;
    if (*chosen == 0) {
        engine.shell.cdDrive.clear();
        return;
    }
    engine.shell.cdDrive = entries[*chosen];
    stopCdDevice(engine);
    closeCdDevice(engine);
}

}  // namespace velkan
