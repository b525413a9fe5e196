#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace velkan {

// Replaces the file at `path` with `bytes` so that a crash, a kill or a full
// disk at any moment leaves either the old file or the new one whole: the
// bytes go to a temporary file beside it, reach the disk, and are renamed
// over it. On failure the old file is untouched, no temporary file stays,
// and `error` says why.
bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error);

// Removes from `directory` the temporary files of writers that were killed
// before their rename: those whose process is gone. A live writer's stay.
void sweepStaleTemporaries(const std::string& directory);

}  // namespace velkan
