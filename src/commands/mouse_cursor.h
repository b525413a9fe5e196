#pragma once

namespace velkan {

struct Engine;

// `mousecursor off` or `mousecursor "file"`: the arrow, or a cursor of the
// game's own over the client area.
void commandMousecursor(Engine& engine);
// The custom cursor lasts until `mousecursor off` or the next initialisation pass.
void forgetCustomCursor(Engine& engine);

}  // namespace velkan
