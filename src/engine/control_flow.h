#pragma once
#include <cstdint>

namespace velkan {

struct ScriptEngine;

// Commands that move execution: `goto`, `gosub`, `return`, `tablegoto`,
// `skip`, `jumpf`, `jumpb`, and `end`, which ends the run in order.
void commandGoto(ScriptEngine& engine);
void commandGosub(ScriptEngine& engine);
void commandReturn(ScriptEngine& engine);
void commandTablegoto(ScriptEngine& engine);
void commandSkip(ScriptEngine& engine);
void commandJumpf(ScriptEngine& engine);
void commandJumpb(ScriptEngine& engine);
void commandEnd(ScriptEngine& engine);

// Pushes a return offset onto the stack shared by every kind of subroutine;
// a full stack is fatal with the given message.
void pushReturnOffset(ScriptEngine& engine, int32_t offset, const char* overflowMessage);

}  // namespace velkan
