#pragma once

namespace velkan {

struct Engine;

// The button table: `btndef`, `btn`, `spbtn`, `cselbtn`, `btncancel`, `maskbtn`.
void commandBtndef(Engine& engine);
void commandBtn(Engine& engine);
void commandSpbtn(Engine& engine);
void commandCselbtn(Engine& engine);
void commandBtncancel(Engine& engine);
void commandMaskbtn(Engine& engine);
// The waits on it: `btnwait`, `btnwait2`, `textbtnwait`, `selectbtnwait`; and
// `tbtnwait` on the text links.
void commandBtnwait(Engine& engine);
void commandBtnwait2(Engine& engine);
void commandTextbtnwait(Engine& engine);
void commandSelectbtnwait(Engine& engine);
void commandTbtnwait(Engine& engine);
// The time limit of the table waits and what the last one took.
void commandBtntime(Engine& engine);
void commandGetbtntimer(Engine& engine);
void commandBtnnowindowerase(Engine& engine);

// The lookback's page marks, loaded once unless the game gave its own.
void loadButtonCursors(Engine& engine);
// No button picture and no time limit: a new game has no buttons.
void forgetButtons(Engine& engine);

}  // namespace velkan
