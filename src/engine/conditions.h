#pragma once

namespace velkan {

struct Engine;

// `if` and `notif`: the rest of the line runs only when every clause of the
// condition is true (`if`) or every clause is false (`notif`).
void commandIf(Engine& engine);
void commandNotif(Engine& engine);

}  // namespace velkan
