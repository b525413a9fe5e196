#pragma once

namespace velkan {

struct Engine;

// Assignment and arithmetic on variables: `mov`, `mov3` ... `mov10`, `add`,
// `sub`, `inc`, `dec`, `mul`, `div`, `mod`, `rnd`, `rnd2`. Numeric results
// wrap modulo 2^32 and go through the bounds pass.
void commandMov(Engine& engine, bool definitionPhase);
// `mov3` ... `mov10`; defined for those counts only.
template <int Count>
void commandMovSeveral(Engine& engine, bool definitionPhase);
void commandAdd(Engine& engine, bool definitionPhase);
void commandSub(Engine& engine, bool definitionPhase);
void commandInc(Engine& engine, bool definitionPhase);
void commandDec(Engine& engine, bool definitionPhase);
void commandMul(Engine& engine, bool definitionPhase);
void commandDiv(Engine& engine, bool definitionPhase);
void commandMod(Engine& engine, bool definitionPhase);
void commandRnd(Engine& engine, bool definitionPhase);
void commandRnd2(Engine& engine, bool definitionPhase);

}  // namespace velkan
