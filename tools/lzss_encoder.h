#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace velkan {

// An LZSS stream that decodeLzss turns back into exactly `data`. It refers
// to the window's initial spaces but never to its undefined bytes.
std::vector<uint8_t> encodeLzss(std::span<const uint8_t> data);

}  // namespace velkan
