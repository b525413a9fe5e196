#pragma once
#include <cstdint>

namespace velkan {

struct Engine;

// Commands that move execution: `goto`, `gosub`, `return`, `tablegoto`,
// `skip`, `jumpf`, `jumpb`, and `end`, which ends the run in order.
void commandGoto(Engine& engine);
void commandGosub(Engine& engine);
void commandReturn(Engine& engine);
void commandTablegoto(Engine& engine);
void commandSkip(Engine& engine);
void commandJumpf(Engine& engine);
void commandJumpb(Engine& engine);
void commandEnd(Engine& engine);

// Pushes a return offset onto the stack shared by every kind of subroutine;
// a full stack is fatal with the given message.
void pushReturnOffset(Engine& engine, int32_t offset, const char* overflowMessage);

}  // namespace velkan
