#include "platform/desktop/gamepad.h"

#include <SDL.h>

#include <cstdlib>

namespace velkan {
namespace {

constexpr uint32_t kRepeatDelayMs = 400;
constexpr uint32_t kRepeatIntervalMs = 80;
constexpr int kOpenPollMs = 16;
constexpr int kHotPlugPollMs = 500;
// Past the dead zone of a worn stick, and clear of the other axis's drift.
constexpr int kStickThreshold = 16000;
// A trigger presses when pulled half way and lets go below a quarter.
constexpr int kTriggerPress = 16384;
constexpr int kTriggerRelease = 8192;

std::optional<PadButton> padButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LB;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RB;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        default:
            return std::nullopt;
    }
}

bool isDirection(PadButton button) {
    return button == PadButton::Up || button == PadButton::Down || button == PadButton::Left ||
           button == PadButton::Right;
}

// The axis pushed further wins, once it is past the threshold.
std::optional<PadButton> stickDirection(int x, int y) {
    if (std::abs(x) < kStickThreshold && std::abs(y) < kStickThreshold) return std::nullopt;
    if (std::abs(x) >= std::abs(y)) return x < 0 ? PadButton::Left : PadButton::Right;
    return y < 0 ? PadButton::Up : PadButton::Down;
}

// A trigger with a press threshold and a lower release one, so a finger
// resting near the threshold does not press it again and again.
bool pulled(int value, bool wasDown) {
    return wasDown ? value >= kTriggerRelease : value >= kTriggerPress;
}

}  // namespace

bool HeldDirection::hold(std::optional<PadButton> direction, uint32_t nowMs) {
    if (direction == direction_) return false;
    direction_ = direction;
    nextMs_ = nowMs + kRepeatDelayMs;
    return direction.has_value();
}

void HeldDirection::release(PadButton direction) {
    if (direction_ == direction) direction_.reset();
}

std::optional<PadButton> HeldDirection::repeatDue(uint32_t nowMs) {
    if (!direction_ || int32_t(nowMs - nextMs_) < 0) return std::nullopt;
    nextMs_ = nowMs + kRepeatIntervalMs;
    return direction_;
}

// SDL must leave the process's signals to velkan's own handlers.
Gamepads::Gamepads(Press press) : press_(std::move(press)) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    if (!started_) return;
    for (auto& [instance, controller] : controllers_) SDL_GameControllerClose(controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID instance =
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (!controllers_.emplace(instance, controller).second) SDL_GameControllerClose(controller);
}

void Gamepads::close(int32_t instance) {
    auto found = controllers_.find(instance);
    if (found == controllers_.end()) return;
    SDL_GameControllerClose(found->second);
    controllers_.erase(found);
    if (controllers_.empty()) dpad_ = stick_ = HeldDirection{};
}

void Gamepads::holdDirection(HeldDirection& held, std::optional<PadButton> direction,
                             uint32_t nowMs) {
    if (held.hold(direction, nowMs)) press_(*direction);
}

void Gamepads::button(uint8_t sdlButton, bool down, uint32_t nowMs) {
    const std::optional<PadButton> button = padButtonOf(sdlButton);
    if (!button) return;
    if (isDirection(*button)) {
        if (down) {
            holdDirection(dpad_, button, nowMs);
        } else {
            dpad_.release(*button);
        }
        return;
    }
    if (down) press_(*button);
}

void Gamepads::axis(int32_t instance, uint8_t sdlAxis, int16_t value, uint32_t nowMs) {
    if (sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const bool left = sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        bool& down = left ? leftTriggerDown_ : rightTriggerDown_;
        const bool now = pulled(value, down);
        if (now && !down) press_(left ? PadButton::LT : PadButton::RT);
        down = now;
        return;
    }
    if (sdlAxis != SDL_CONTROLLER_AXIS_LEFTX && sdlAxis != SDL_CONTROLLER_AXIS_LEFTY) return;
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(instance);
    if (!controller) return;
    holdDirection(stick_,
                  stickDirection(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                                 SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)),
                  nowMs);
}

void Gamepads::poll(uint32_t nowMs) {
    if (!started_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_CONTROLLERDEVICEADDED:
                open(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                close(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, nowMs);
                break;
            case SDL_CONTROLLERAXISMOTION:
                axis(event.caxis.which, event.caxis.axis, event.caxis.value, nowMs);
                break;
            default:
                break;
        }
    }
    for (HeldDirection* held : {&dpad_, &stick_}) {
        if (auto due = held->repeatDue(nowMs)) press_(*due);
    }
}

int Gamepads::pollIntervalMs() const {
    return controllers_.empty() ? kHotPlugPollMs : kOpenPollMs;
}

}  // namespace velkan
