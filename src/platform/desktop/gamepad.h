#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "platform/host_event.h"

struct _SDL_GameController;

namespace velkan {

// A direction held on the D-pad or the stick: pressed once, then again and
// again after a pause, as a held key repeats.
class HeldDirection {
public:
    // The direction pressed now, or none; true when a press is due at once.
    bool hold(std::optional<PadButton> direction, uint32_t nowMs);
    // Lets go of `direction` when it is the one held.
    void release(PadButton direction);
    // The direction when its repeat is due by now.
    std::optional<PadButton> repeatDue(uint32_t nowMs);

private:
    std::optional<PadButton> direction_;
    uint32_t nextMs_ = 0;
};

// The game controllers SDL knows, plugged in before the run or during it,
// each press reported as a PadButton: the left stick as the D-pad, the
// triggers as buttons once pulled far enough.
class Gamepads {
public:
    using Press = std::function<void(PadButton)>;
    explicit Gamepads(Press press);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes what SDL gathered since the last call; `nowMs` paces repeats.
    void poll(uint32_t nowMs);
    // When to poll next: often while a controller is open, else now and
    // then, to notice one being plugged in.
    int pollIntervalMs() const;

private:
    void open(int deviceIndex);
    void close(int32_t instance);
    void button(uint8_t sdlButton, bool down, uint32_t nowMs);
    void axis(int32_t instance, uint8_t sdlAxis, int16_t value, uint32_t nowMs);
    void holdDirection(HeldDirection& held, std::optional<PadButton> direction, uint32_t nowMs);

    Press press_;
    bool started_ = false;
    std::map<int32_t, _SDL_GameController*> controllers_;
    HeldDirection dpad_;
    HeldDirection stick_;
    bool leftTriggerDown_ = false;
    bool rightTriggerDown_ = false;
};

}  // namespace velkan
