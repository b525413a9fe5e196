#pragma once
#include <cstddef>
#include <cstdint>

namespace velkan {

struct Engine;

// The definition block's choice colours and sounds, for a new initialisation pass.
void resetChoiceDefinitions(Engine& engine);

// `select`, `selgosub`, `selnum`: a story choice, then a jump, a call or a number.
void commandSelect(Engine& engine);
void commandSelgosub(Engine& engine);
void commandSelnum(Engine& engine);
// `csel`, `cselgoto`, `getcselnum`: choices the script's "customsel" draws itself.
void commandCsel(Engine& engine);
void commandCselgoto(Engine& engine);
void commandGetcselnum(Engine& engine);
// `selectcolor`, `menuselectcolor`, `selectvoice`, `menuselectvoice`.
void commandSelectcolor(Engine& engine);
void commandMenuselectcolor(Engine& engine);
void commandSelectvoice(Engine& engine);
void commandMenuselectvoice(Engine& engine);

// The entry of a choice table an index names; one outside it is fatal.
size_t checkedChoiceIndex(Engine& engine, int32_t index);

}  // namespace velkan
