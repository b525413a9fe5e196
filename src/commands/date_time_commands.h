#pragma once

namespace velkan {

struct Engine;

// The local date and time, two decimal digits each, into three variables.
void commandDate(Engine& engine);
void commandTime(Engine& engine);

}  // namespace velkan
