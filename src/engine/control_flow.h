#pragma once

namespace velkan {

struct Engine;

// `end`: the main window is destroyed and the run ends in order.
void commandEnd(Engine& engine, bool definitionPhase);

}  // namespace velkan
