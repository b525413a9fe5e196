/*
 * Declares the handlers of the sprite script commands, which take their arguments and state from
 * the engine alone.
 */
#pragma once

namespace velkan {

struct Engine;

void commandLsp(Engine& engine);
void commandLsph(Engine& engine);
void commandCsp(Engine& engine);
void commandVsp(Engine& engine);
void commandCell(Engine& engine);
void commandMsp(Engine& engine);
void commandAmsp(Engine& engine);
void commandAllsphide(Engine& engine);
void commandAllspresume(Engine& engine);

}  // namespace velkan
