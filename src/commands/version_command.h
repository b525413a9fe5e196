#pragma once

namespace velkan {

struct Engine;

// `getversion %n`: the interpreter's version, 192.
void commandGetversion(Engine& engine);

}  // namespace velkan
