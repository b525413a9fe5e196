/*
 * Turns the text of an input script into a list of input lines, in script order, skipping blank
 * lines and comments. The first word of a line picks the branch that reads its arguments; the
 * helpers above the parser turn key, pad and click arguments into host events. Lines that are not
 * events carry a kind of their own with a wait time or an answer. The first bad line throws with
 * its number, so a caller gets the whole script or nothing.
 */
#include "platform/headless/input_script.h"

#include <map>
#include <sstream>

#include "base/encoding.h"

namespace velkan {
namespace {

// A click at a given place moves the pointer there first, as a hand on the
// mouse does.
std::vector<HostEvent> buttonClick(MouseButton button, int x, int y, bool placed) {
    // `click 10 20` gives a move, a press and a release, all at (10, 20). Without a place there is
    // no move, and the host puts the other two at the centre.
    std::vector<HostEvent> events;
    if (placed) events.push_back(HostEvent{EventKind::MouseMove, MouseButton::Left, x, y, 0});
    events.push_back(HostEvent{EventKind::ButtonDown, button, x, y, 0});
    events.push_back(HostEvent{EventKind::ButtonUp, button, x, y, 0});
    return events;
}

// Named keys are looked up first, by exact lower-case name; otherwise a single byte stands for
// itself, so `a` gives character 97. The cast keeps bytes above 127 from turning negative. An
// empty or longer unknown name gives none.
std::optional<HostEvent> keyEvent(const std::string& name) {
    static const std::map<std::string, int> characters = {
        {"space", 32}, {"enter", 13}, {"escape", 27}};
    static const std::map<std::string, Key> keys = {
        {"up", Key::Up},       {"down", Key::Down},      {"left", Key::Left},
        {"right", Key::Right}, {"pageup", Key::PageUp},  {"pagedown", Key::PageDown},
        {"tab", Key::Tab},     {"backtab", Key::BackTab}};
    if (auto it = characters.find(name); it != characters.end()) {
        return HostEvent{EventKind::Character, MouseButton::Left, 0, 0, it->second};
    }
    if (auto it = keys.find(name); it != keys.end()) {
        return HostEvent{EventKind::KeyDown, MouseButton::Left, 0, 0, int(it->second)};
    }
    if (name.size() == 1) {
        return HostEvent{EventKind::Character, MouseButton::Left, 0, 0, (unsigned char)name[0]};
    }
    return std::nullopt;
}

std::optional<HostEvent> padEvent(const std::string& name) {
    static const std::map<std::string, PadButton> buttons = {
        {"a", PadButton::A},       {"b", PadButton::B},        {"x", PadButton::X},
        {"y", PadButton::Y},       {"back", PadButton::Back},  {"start", PadButton::Start},
        {"lb", PadButton::LB},     {"rb", PadButton::RB},      {"lt", PadButton::LT},
        {"rt", PadButton::RT},     {"up", PadButton::Up},      {"down", PadButton::Down},
        {"left", PadButton::Left}, {"right", PadButton::Right}};
    auto it = buttons.find(name);
    if (it == buttons.end()) return std::nullopt;
    return HostEvent{EventKind::PadButton, MouseButton::Left, 0, 0, int(it->second)};
}

// Drops only the blanks before the text; inner and trailing ones stay. With nothing after the verb
// the answer is empty, which is still an answer.
std::string restOfLine(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    size_t start = rest.find_first_not_of(" \t");
    return start == std::string::npos ? "" : rest.substr(start);
}

}  // namespace

std::vector<InputLine> parseInputScript(std::istream& in) {
    std::vector<InputLine> lines;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream words(text);
        std::string verb;
        if (!(words >> verb) || verb[0] == '#') continue;
        // '#' starts a comment, except in the text of `answer` and as the key '#'.
        if (verb != "answer") {
            size_t argumentsStart = text.find(verb) + verb.size();
            // In `key #` the arguments start at index 3, so the search starts at 5 and passes over
            // the key at 4. A start beyond the end of the text finds nothing.
            size_t hash = text.find('#', argumentsStart + (verb == "key" ? 2 : 0));
            if (hash != std::string::npos) text.erase(hash);
            // The stream holds its own copy of the text, so it is rebuilt from the shortened line
            // and moved past the verb again.
            words = std::istringstream(text);
            words >> verb;
        }
        // Always throws, so the code after a failed check may rely on what was checked, such as
        // `*event` holding a value.
        auto fail = [&](const std::string& why) {
            throw InputScriptError("input script line " + std::to_string(lineNumber) + ": " + why);
        };
        InputLine line;
        if (verb == "wait") {
            long long ms = -1;
            // The wide signed type lets -1 and 4294967296 be read and refused before the narrowing
            // to 32 bits.
            if (!(words >> ms) || ms < 0 || ms > UINT32_MAX)
                fail("wait needs a number of milliseconds");
            line.kind = InputLine::Kind::Wait;
            line.waitMs = uint32_t(ms);
        } else if (verb == "click" || verb == "rclick") {
            int x = 0, y = 0;
            const bool placed = bool(words >> x);
            if (placed && !(words >> y)) fail(verb + " needs both X and Y");
            line.atScreenCentre = !placed;
            MouseButton button = verb == "click" ? MouseButton::Left : MouseButton::Right;
            line.events = buttonClick(button, x, y, placed);
        } else if (verb == "move") {
            int x, y;
            if (!(words >> x >> y)) fail("move needs X and Y");
            line.events = {HostEvent{EventKind::MouseMove, MouseButton::Left, x, y, 0}};
        } else if (verb == "key") {
            std::string name;
            words >> name;
            auto event = keyEvent(name);
            if (!event) fail("unknown key '" + name + "'");
            line.events = {*event};
        } else if (verb == "wheel") {
            int notches = 0;
            if (!(words >> notches) || notches == 0) fail("wheel needs a number of notches, not 0");
            line.events = {HostEvent{EventKind::Wheel, MouseButton::Left, 0, 0, notches}};
        } else if (verb == "pad") {
            std::string name;
            words >> name;
            auto event = padEvent(name);
            if (!event) fail("unknown pad button '" + name + "'");
            line.events = {*event};
        } else if (verb == "menu") {
            int id;
            if (!(words >> id)) fail("menu needs an identifier");
            line.events = {HostEvent{EventKind::MenuCommand, MouseButton::Left, 0, 0, id}};
        } else if (verb == "answer") {
            line.kind = InputLine::Kind::Answer;
            // The script is read as UTF-8, while the host compares answers with Shift-JIS list
            // entries.
            line.answer = utf8ToSjis(restOfLine(words));
        } else if (verb == "yes" || verb == "no") {
            line.kind = verb == "yes" ? InputLine::Kind::Yes : InputLine::Kind::No;
        } else {
            fail("unknown event '" + verb + "'");
        }
        std::string extra;
        // Leftover words are errors: `click 10 20 30` fails on `30`. An answer has already taken
        // its whole line.
        if (line.kind != InputLine::Kind::Answer && (words >> extra)) {
            fail("unexpected '" + extra + "'");
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace velkan
