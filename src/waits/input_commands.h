#pragma once

namespace velkan {

struct Engine;

// `input`, `inputnum`, `inputstr`: a line asked of the player in a dialog,
// which stays until the answer passes its checks.
void commandInput(Engine& engine);
void commandInputnum(Engine& engine);
void commandInputstr(Engine& engine);

}  // namespace velkan
