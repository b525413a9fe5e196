#pragma once

namespace velkan {

struct Engine;

// `ofscpy`: what the window shows becomes frontBuffer, so drawing made
// straight onto the window survives the next repaint.
void commandOfscpy(Engine& engine, bool definitionPhase);

}  // namespace velkan
