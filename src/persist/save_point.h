#pragma once
#include <cstdint>
#include <vector>

namespace velkan {

struct Engine;

// Remembers the state just before the first element that writes on an empty
// page, for the next save.
void recordSavePoint(Engine& engine);

// The save file's bytes for the last save point; none before the first.
std::vector<uint8_t> savePointImage(Engine& engine);

}  // namespace velkan
