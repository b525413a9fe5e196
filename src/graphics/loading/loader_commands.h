#pragma once

namespace velkan {

struct Engine;

// `transmode leftup|copy|alpha`: the transMode of untagged pictures.
void commandTransmode(Engine& engine);
// `noloaderror`: resources found nowhere are skipped without a message.
void commandNoloaderror(Engine& engine);

}  // namespace velkan
