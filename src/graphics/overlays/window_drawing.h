#pragma once

namespace velkan {

struct Engine;

// Commands that draw straight onto the window, past frontBuffer: the next
// repaint of the area takes their drawing away again.

// `blt`: a rectangle of the button picture, stretched onto the window.
void commandBlt(Engine& engine);

// `ofscpy`: what the window shows becomes frontBuffer, so drawing made
// straight onto the window survives the next repaint.
void commandOfscpy(Engine& engine);

}  // namespace velkan
