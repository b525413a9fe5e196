#pragma once
#include <cstdint>

namespace velkan {

struct Engine;
class FieldStream;

// The one definition of the save format: walks the game state in the file's
// order, appending each field or reading it back. Reading leaves the text
// history as it finds it apart from the saved text, which the caller has
// emptied.
void serializeState(Engine& engine, FieldStream& stream);

// Whether state read from a file can be played on: the file reaches the
// script position, the script offsets lie in the script, the call stack
// fits, the window has no negative size and the history position lies in
// its buffer.
bool loadedStateIsPlayable(const Engine& loaded, const FieldStream& stream, int32_t scriptLength);

}  // namespace velkan
