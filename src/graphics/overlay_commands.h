/*
 * Declares the handlers of the filter, bar and number commands, each taking a definitionPhase
 * flag; Engine needs only a forward declaration.
 */
#pragma once

namespace velkan {

struct Engine;

void commandNega(Engine& engine, bool definitionPhase);
void commandMonocro(Engine& engine, bool definitionPhase);
void commandBar(Engine& engine, bool definitionPhase);
void commandBarclear(Engine& engine, bool definitionPhase);
void commandPrnum(Engine& engine, bool definitionPhase);
void commandPrnumclear(Engine& engine, bool definitionPhase);

}  // namespace velkan
