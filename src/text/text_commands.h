#pragma once

namespace velkan {

struct Engine;

// The text window's commands.
void commandBr(Engine& engine, bool definitionPhase);
void commandClickstr(Engine& engine, bool definitionPhase);
void commandDefaultfont(Engine& engine, bool definitionPhase);
void commandDefaultspeed(Engine& engine, bool definitionPhase);
void commandErasetextwindow(Engine& engine, bool definitionPhase);
void commandGetcursorpos(Engine& engine, bool definitionPhase);
void commandGetnextline(Engine& engine, bool definitionPhase);
void commandIspage(Engine& engine, bool definitionPhase);
void commandLinkcolor(Engine& engine, bool definitionPhase);
void commandLocate(Engine& engine, bool definitionPhase);
void commandPuttext(Engine& engine, bool definitionPhase);
void commandSetwindow(Engine& engine, bool definitionPhase);
void commandSetwindow2(Engine& engine, bool definitionPhase);
void commandTexec(Engine& engine, bool definitionPhase);
void commandTextclear(Engine& engine, bool definitionPhase);
void commandTextcommit(Engine& engine, bool definitionPhase);
void commandTextgosub(Engine& engine, bool definitionPhase);
void commandTextmode(Engine& engine, bool definitionPhase);
void commandTextoff(Engine& engine, bool definitionPhase);
void commandTexton(Engine& engine, bool definitionPhase);
void commandTextspeed(Engine& engine, bool definitionPhase);

}  // namespace velkan
