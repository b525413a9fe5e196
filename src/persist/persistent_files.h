#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkan {

struct Engine;

// The files a game keeps between runs (saves, global variables, the
// environment, read marks, logs). They live in the game directory; when it
// cannot be written (a game installed read-only), in a folder for that game
// under the user's data directory, which is looked at first when reading.

// $XDG_DATA_HOME/velkan/<game folder name>-<hash of its path>, or under
// ~/.local/share; empty when neither is known.
std::string userDataFolder(const Engine& engine);

// The path of the stored file, or none.
std::optional<std::string> findPersistentFile(const Engine& engine, std::string_view name);
std::optional<std::vector<uint8_t>> readPersistentFile(const Engine& engine, std::string_view name);

// Replaces the file whole or not at all. Every write that fails everywhere
// is reported, and the game goes on; the first file of a run that goes to
// the data folder instead is reported with the folder. True when written.
bool writePersistentFile(Engine& engine, std::string_view name, std::span<const uint8_t> bytes);
bool writePersistentFile(Engine& engine, std::string_view name, std::string_view bytes);

// Removes the temporary files that killed runs left beside the stored files.
void sweepPersistentLeftovers(const Engine& engine);

// What a long wait saves once, and the program at its end: the global
// variables, the environment file and the logs that are kept.
void writePersistentState(Engine& engine);

}  // namespace velkan
