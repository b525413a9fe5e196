#pragma once

namespace velkan {

struct Engine;

// `filecreate` and `fileremove` act on files of the game directory only; a
// name that would leave it, as text or through a link, is refused with a
// warning, as failures are not reported to the script.
void commandFilecreate(Engine& engine);
void commandFileremove(Engine& engine);

}  // namespace velkan
