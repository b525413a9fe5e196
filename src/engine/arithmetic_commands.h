#pragma once

namespace velkan {

struct ScriptEngine;

// Assignment and arithmetic on variables: `mov`, `mov3` ... `mov10`, `add`,
// `sub`, `inc`, `dec`, `mul`, `div`, `mod`, `rnd`, `rnd2`. Numeric results
// wrap modulo 2^32 and go through the bounds pass.
void commandMov(ScriptEngine& engine);
// `mov3` ... `mov10`; defined for those counts only.
template <int Count>
void commandMovSeveral(ScriptEngine& engine);
void commandAdd(ScriptEngine& engine);
void commandSub(ScriptEngine& engine);
void commandInc(ScriptEngine& engine);
void commandDec(ScriptEngine& engine);
void commandMul(ScriptEngine& engine);
void commandDiv(ScriptEngine& engine);
void commandMod(ScriptEngine& engine);
void commandRnd(ScriptEngine& engine);
void commandRnd2(ScriptEngine& engine);

}  // namespace velkan
