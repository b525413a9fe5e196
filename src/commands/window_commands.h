#pragma once

namespace velkan {

struct Engine;

// `caption text`: the window's title.
void commandCaption(Engine& engine);
// `mesbox text, title`: a box with OK; timer 1 is quiet while it is open.
void commandMesbox(Engine& engine);

}  // namespace velkan
