#pragma once
#include <cstddef>
#include <string>

namespace velkan {

// A page longer than this is read only up to here.
inline constexpr size_t kMaxTypedSpeech = 4096;

// The story text typed since the last utterance, as Shift-JIS cells.
struct SpeechState {
    std::string typed;
    int typedRow = 0;  // the window row of its last cell
};

}  // namespace velkan
