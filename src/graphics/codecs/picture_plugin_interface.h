#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

// The entry point an image decoder plug-in library exports, as the program
// calls it, and the memory blocks it hands back. Plug-ins are built against
// this header.
extern "C" {

// A block a plug-in hands over: made with pluginBlockAllocate, taken over
// and freed by the program.
typedef void* PluginBlock;

// Decodes the picture file `file` (starting at byte `offset`; `flags` 0: a
// file on disk) into two blocks: `info`, a 40-byte bitmap info header
// followed by its palette, and `pixels`, the rows bottom-up, each padded to
// 4 bytes. 0 means decoded.
typedef int (*GetPictureEntry)(const char* file, long offset, unsigned flags, PluginBlock* info,
                               PluginBlock* pixels, void* progress, long userData);
}

namespace velkan {

// A block is its byte count, then its bytes, so that the receiver never reads
// past what the plug-in made.
inline constexpr size_t kPluginBlockHeader = sizeof(uint64_t);

inline PluginBlock pluginBlockAllocate(size_t size) {
    auto* block = static_cast<uint8_t*>(std::calloc(1, kPluginBlockHeader + size));
    if (block) {
        uint64_t count = size;
        std::memcpy(block, &count, sizeof count);
    }
    return block;
}

inline std::span<uint8_t> pluginBlockBytes(PluginBlock block) {
    if (!block) return {};
    uint64_t count;
    std::memcpy(&count, block, sizeof count);
    return {static_cast<uint8_t*>(block) + kPluginBlockHeader, size_t(count)};
}

inline void pluginBlockFree(PluginBlock block) {
    std::free(block);
}

}  // namespace velkan
