#pragma once
#include <cstdint>

namespace velkan {

struct Engine;

// An element is read when execution reached its offset in this run or an
// earlier one; offsets without a bit (the last partial byte) never are.
bool isRead(const Engine& engine, int32_t offset);
// Marks the element at scriptCursor; reaching one never read ends skip mode.
void markRead(Engine& engine);
// Skip mode may start on read text only, or anywhere when read marks are
// not kept (the menu's "選択肢まで進む").
bool skipModeMayStart(const Engine& engine);

// Fills the read marks from the start of "kidoku.dat", as far as both go.
void readReadMarks(Engine& engine);
// At program end, when read marks are kept.
void writeReadMarks(Engine& engine);
// `kidokuskip`, in the definition block: read marks are kept from now on.
void commandKidokuskip(Engine& engine);

}  // namespace velkan
