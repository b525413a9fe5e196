#pragma once

namespace velkan {

struct Engine;

// `menusetwindow`, `rgosub`, `rmenu`, `rmode`, `roff`, `savename`,
// `systemcall`.
void commandMenusetwindow(Engine& engine);
void commandRgosub(Engine& engine);
void commandRmenu(Engine& engine);
void commandRmode(Engine& engine);
void commandRoff(Engine& engine);
void commandSavename(Engine& engine);
void commandSystemcall(Engine& engine);

}  // namespace velkan
