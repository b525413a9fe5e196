#pragma once

namespace velkan {

struct Engine;

// Assignment and arithmetic on variables: `mov`, `mov3` ... `mov10`, `add`,
// `sub`, `inc`, `dec`, `mul`, `div`, `mod`, `rnd`, `rnd2`. Numeric results
// wrap modulo 2^32 and go through the bounds pass.
void commandMov(Engine& engine);
// `mov3` ... `mov10`; defined for those counts only.
template <int Count>
void commandMovSeveral(Engine& engine);
void commandAdd(Engine& engine);
void commandSub(Engine& engine);
void commandInc(Engine& engine);
void commandDec(Engine& engine);
void commandMul(Engine& engine);
void commandDiv(Engine& engine);
void commandMod(Engine& engine);
void commandRnd(Engine& engine);
void commandRnd2(Engine& engine);

}  // namespace velkan
