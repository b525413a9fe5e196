#pragma once
#include <optional>

#include "platform/host_event.h"

namespace velkan {

struct Engine;

// The characters that click.
inline constexpr int kSpace = 32;
inline constexpr int kEnter = 13;

// Pumps once: takes at most one host event and handles it.
void pumpMessage(Engine& engine);
// Takes at most one host event and handles what it stands for: Escape and
// a gamepad's buttons arrive as the keys, clicks and menu items they mean.
// Answers the event handled.
std::optional<HostEvent> handleNextEvent(Engine& engine);
// Turns one host event into the input flags and actions of the window.
void windowProcedure(Engine& engine, const HostEvent& event);

}  // namespace velkan
