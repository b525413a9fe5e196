#pragma once

namespace velkan {

struct Engine;

// The scene commands; those that change what is shown end with an effect
// argument.
void commandBg(Engine& engine);
void commandLd(Engine& engine);
void commandCl(Engine& engine);
void commandTal(Engine& engine);
void commandPrint(Engine& engine);
void commandRepaint(Engine& engine);
void commandHumanz(Engine& engine);
void commandUnderline(Engine& engine);
void commandBgalia(Engine& engine);
void commandWindowback(Engine& engine);
void commandModeTilu(Engine& engine);

}  // namespace velkan
