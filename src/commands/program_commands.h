#pragma once

namespace velkan {

struct Engine;

// `shell target`: opens a document, program or address with the desktop's
// opener. `winexec command, wait`: starts a program, with wait non-zero
// until it ends. Both run in the game directory; no script text reaches a
// shell.
void commandShell(Engine& engine);
void commandWinexec(Engine& engine);

}  // namespace velkan
