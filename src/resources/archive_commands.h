#pragma once

namespace velkan {

struct Engine;

// `vka`: resources are looked for in the archive set from now on.
void commandVka(Engine& engine);
// `arc "archive|plug-in"`: one more archive and the plug-in that reads it.
void commandArc(Engine& engine);

// Every full restart registers the bindings anew.
void emptyArchiveBindings(Engine& engine);

}  // namespace velkan
