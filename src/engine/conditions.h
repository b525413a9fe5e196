#pragma once

namespace velkan {

struct Engine;

// `if` and `notif`: the rest of the line runs only when every clause of the
// condition is true (`if`) or every clause is false (`notif`).
void commandIf(Engine& engine, bool definitionPhase);
void commandNotif(Engine& engine, bool definitionPhase);

}  // namespace velkan
