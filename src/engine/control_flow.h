#pragma once
#include <cstdint>

namespace velkan {

struct Engine;

// Commands that move execution: `goto`, `gosub`, `return`, `tablegoto`,
// `skip`, `jumpf`, `jumpb`, and `end`, which ends the run in order.
void commandGoto(Engine& engine, bool definitionPhase);
void commandGosub(Engine& engine, bool definitionPhase);
void commandReturn(Engine& engine, bool definitionPhase);
void commandTablegoto(Engine& engine, bool definitionPhase);
void commandSkip(Engine& engine, bool definitionPhase);
void commandJumpf(Engine& engine, bool definitionPhase);
void commandJumpb(Engine& engine, bool definitionPhase);
void commandEnd(Engine& engine, bool definitionPhase);

// Pushes a return offset onto the stack shared by every kind of subroutine;
// a full stack is fatal with the given message.
void pushReturnOffset(Engine& engine, int32_t offset, const char* overflowMessage);

}  // namespace velkan
