#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace velkan {

struct LzssResult {
    size_t written = 0;       // bytes stored into the output
    bool overflowed = false;  // the stream holds more than the output could take
};

// Decodes an LZSS stream (a kind-2 member's stored bytes) into `output` and
// never past its end. There is no end marker: the output ends with the
// input, and a field the last byte leaves incomplete is dropped.
LzssResult decodeLzss(std::span<const uint8_t> input, std::span<uint8_t> output);

// The most bytes a stream of `inputLength` bytes can decode to.
uint64_t lzssOutputBound(uint64_t inputLength);

}  // namespace velkan
