#pragma once

namespace velkan {

struct Engine;

// `lookbackbutton`, `lookbackcolor`, `lookbackflush`, `lookbackoff`,
// `lookbackon`, `lookbackvoice`, `rlookback`.
void commandLookbackbutton(Engine& engine);
void commandLookbackcolor(Engine& engine);
void commandLookbackflush(Engine& engine);
void commandLookbackoff(Engine& engine);
void commandLookbackon(Engine& engine);
void commandLookbackvoice(Engine& engine);
void commandRlookback(Engine& engine);

}  // namespace velkan
