#pragma once

namespace velkan {

struct Engine;

// "ＣＤドライブ選択": the choice only sets cdDrive; a drive other than the
// default closes the CD device so that the next CD command opens it.
void openCdDriveDialog(Engine& engine);

}  // namespace velkan
