#pragma once

namespace velkan {

struct Engine;

// The text window's settings go back to those a new game starts with, and
// the write position to the first cell.
void resetTextWindow(Engine& engine);

}  // namespace velkan
