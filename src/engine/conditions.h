#pragma once

namespace velkan {

struct ScriptEngine;

// `if` and `notif`: the rest of the line runs only when every clause of the
// condition is true (`if`) or every clause is false (`notif`).
void commandIf(ScriptEngine& engine);
void commandNotif(ScriptEngine& engine);

}  // namespace velkan
