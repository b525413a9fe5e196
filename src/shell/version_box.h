#pragma once

namespace velkan {

struct Engine;

// The version lines the box shows until `versionstr` replaces them.
void setDefaultVersionLines(Engine& engine);
// Menu command 40005: the version box, or with "debug.314" the variable setter.
void showVersionBox(Engine& engine);
void commandVersionstr(Engine& engine);

// `getversion %n`: the interpreter's version, 192.
void commandGetversion(Engine& engine);

}  // namespace velkan
