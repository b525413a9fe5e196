#pragma once

namespace velkan {

struct Engine;

// The scene commands; those that change what is shown end with an effect
// argument.
void commandBg(Engine& engine, bool definitionPhase);
void commandLd(Engine& engine, bool definitionPhase);
void commandCl(Engine& engine, bool definitionPhase);
void commandTal(Engine& engine, bool definitionPhase);
void commandPrint(Engine& engine, bool definitionPhase);
void commandRepaint(Engine& engine, bool definitionPhase);
void commandHumanz(Engine& engine, bool definitionPhase);
void commandUnderline(Engine& engine, bool definitionPhase);
void commandBgalia(Engine& engine, bool definitionPhase);
void commandWindowback(Engine& engine, bool definitionPhase);
void commandModeTilu(Engine& engine, bool definitionPhase);

}  // namespace velkan
