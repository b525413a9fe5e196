#pragma once
#include <cstddef>
#include <cstdint>

namespace velkan {

// Sound made elsewhere (a movie's) mixed into the output: 16-bit stereo
// frames at the device's rate.
class SoundStream {
public:
    virtual ~SoundStream() = default;
    virtual int sampleRate() const = 0;
    virtual void push(const int16_t* frames, size_t count) = 0;
    // Frames pushed but not yet mixed.
    virtual size_t queuedFrames() const = 0;
    virtual void clear() = 0;
};

}  // namespace velkan
