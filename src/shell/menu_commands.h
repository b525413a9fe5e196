#pragma once

namespace velkan {

struct Engine;

// What choosing a menu item does, also when the script or the environment
// file posts the command.
void runMenuCommand(Engine& engine, int identifier);

}  // namespace velkan
