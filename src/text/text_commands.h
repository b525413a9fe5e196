/*
 * Declares the text window commands, which take only the engine: arguments, where there are any,
 * come from the script at its cursor, and results go to engine state or script variables.
 */
#pragma once

namespace velkan {

struct Engine;

// The text window's commands.
void commandBr(Engine& engine);
void commandClickstr(Engine& engine);
void commandDefaultfont(Engine& engine);
void commandDefaultspeed(Engine& engine);
void commandErasetextwindow(Engine& engine);
void commandGetcursorpos(Engine& engine);
void commandGetnextline(Engine& engine);
void commandIspage(Engine& engine);
void commandLinkcolor(Engine& engine);
void commandLocate(Engine& engine);
void commandPuttext(Engine& engine);
void commandSetwindow(Engine& engine);
void commandSetwindow2(Engine& engine);
// Does nothing unless textGosubPending is set, and clears it when it runs.
void commandTexec(Engine& engine);
void commandTextclear(Engine& engine);
void commandTextcommit(Engine& engine);
void commandTextgosub(Engine& engine);
void commandTextmode(Engine& engine);
void commandTextoff(Engine& engine);
void commandTexton(Engine& engine);
void commandTextspeed(Engine& engine);

}  // namespace velkan
