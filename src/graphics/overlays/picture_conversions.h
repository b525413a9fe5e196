#pragma once

namespace velkan {

struct Engine;

// Authoring tools that write BMP files into the game directory.
void commandBw2a(Engine& engine);
void commandBw2a2(Engine& engine);
void commandBmpcut(Engine& engine);

}  // namespace velkan
