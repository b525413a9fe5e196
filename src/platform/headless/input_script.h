#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host_event.h"

namespace velkan {

// One line of a headless run's input script.
struct InputLine {
    enum class Kind { Wait, Events, Answer, Yes, No };
    Kind kind = Kind::Events;
    uint32_t waitMs = 0;            // Wait
    std::vector<HostEvent> events;  // Events: delivered together
    bool atScreenCentre = false;    // a click without a place: the centre when delivered
    std::string answer;             // Answer: Shift-JIS
};

struct InputScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses the input script; `click` and `rclick` without a position land at
// the centre of the screen as it is when they come, with one they move the
// pointer there first. Throws InputScriptError naming the bad line.
std::vector<InputLine> parseInputScript(std::istream& in);

}  // namespace velkan
