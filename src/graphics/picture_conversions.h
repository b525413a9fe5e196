#pragma once

namespace velkan {

struct Engine;

// Authoring tools that write BMP files into the game directory.
void commandBw2a(Engine& engine, bool definitionPhase);
void commandBw2a2(Engine& engine, bool definitionPhase);
void commandBmpcut(Engine& engine, bool definitionPhase);

}  // namespace velkan
