/*
 * Declares the sprite commands with one shared signature, the engine and a definitionPhase flag; a
 * forward declaration of Engine is enough because it is passed by reference.
 */
#pragma once

namespace velkan {

struct Engine;

void commandLsp(Engine& engine, bool definitionPhase);
void commandLsph(Engine& engine, bool definitionPhase);
void commandCsp(Engine& engine, bool definitionPhase);
void commandVsp(Engine& engine, bool definitionPhase);
void commandCell(Engine& engine, bool definitionPhase);
void commandMsp(Engine& engine, bool definitionPhase);
void commandAmsp(Engine& engine, bool definitionPhase);
void commandAllsphide(Engine& engine, bool definitionPhase);
void commandAllspresume(Engine& engine, bool definitionPhase);

}  // namespace velkan
