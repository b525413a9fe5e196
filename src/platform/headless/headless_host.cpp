#include "platform/headless/headless_host.h"

#include <algorithm>
#include <iostream>

#include "graphics/codecs/png_writer.h"
#include "platform/encoding.h"
#include "platform/event_queue.h"

namespace velkan {

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)),
      sound_(clock_, options_.soundLog),
      consumed_(options_.input.size(), false),
      shotsLeft_(options_.screenshotsAt) {
    std::sort(shotsLeft_.begin(), shotsLeft_.end(),
              [](const ScreenshotAt& a, const ScreenshotAt& b) { return a.ms > b.ms; });
    clock_.afterSleep = [this] {
        takeDueScreenshots();
        deliverDueEvents();
        checkLimits();
    };
    takeDueScreenshots();
    deliverDueInput();  // leading waits count from the start of the run
}

// What the window showed at that moment: nothing is drawn while the clock
// sleeps, so the surface after the sleep is the one shown at every moment in it.
void HeadlessHost::takeDueScreenshots() {
    while (!shotsLeft_.empty() && shotsLeft_.back().ms <= clock_.elapsedMs()) {
        const std::string& file = shotsLeft_.back().file;
        Picture black;
        if (!surface_) createImage(black, clientWidth_, clientHeight_);
        if (!writePng(surface_ ? *surface_ : black, file)) shotsFailed_.push_back(file);
        shotsLeft_.pop_back();
    }
}

void HeadlessHost::setClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

// A line is delivered once the one before it has been taken from the queue
// and the waits between them, counted from that moment, have passed. Answers are not events:
// questions take them.
void HeadlessHost::deliverDueInput() {
    const auto& lines = options_.input;
    while (queue_.empty() && nextLine_ < lines.size()) {
        const InputLine& line = lines[nextLine_];
        if (line.kind == InputLine::Kind::Wait) {
            // Waits in a row add up.
            dueMs_ = std::max(dueMs_, clock_.elapsedMs()) + line.waitMs;
            ++nextLine_;
        } else if (line.kind != InputLine::Kind::Events) {
            ++nextLine_;
        } else if (clock_.elapsedMs() >= dueMs_) {
            queueInput(line.events);
            followPointer(line.events);
            consumed_[nextLine_++] = true;
        } else {
            return;
        }
    }
}

// A player can only choose what the menu bar holds at that moment.
void HeadlessHost::queueInput(const std::vector<HostEvent>& events) {
    for (const HostEvent& event : events) {
        if (event.kind == EventKind::MenuCommand && !findMenuCommand(menuBar_, event.code)) {
            std::cerr << "velkan: input script: menu " << event.code
                      << " is not in the menu bar; passed over\n";
            continue;
        }
        queue_.push_back(event);
    }
}

bool HeadlessHost::setFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    return true;
}

// The pointer is where the player put it last, whether or not the core has
// looked at the event yet.
void HeadlessHost::followPointer(const std::vector<HostEvent>& events) {
    for (const HostEvent& event : events) {
        if (event.kind == EventKind::MouseMove || event.kind == EventKind::ButtonDown ||
            event.kind == EventKind::ButtonUp) {
            pointer_ = PointerPosition{event.x, event.y};
        }
    }
}

// Sounds end whether or not input is waiting.
void HeadlessHost::deliverDueEvents() {
    sound_.takeEnds(queue_);
    deliverDueInput();
}

bool HeadlessHost::inputUsedUp() const {
    return nextLine_ >= options_.input.size() && queue_.empty();
}

void HeadlessHost::checkLimits() {
    uint64_t now = clock_.elapsedMs();
    if (options_.maxMs && now >= *options_.maxMs) throw HostStop{};
    if (inputUsedUp() && now - lastProgressMs_ >= options_.idleMs) throw HostStop{};
}

// The first moment anything can happen while the queue is empty: the
// deadline, the next input line, or a limit of the run.
uint64_t HeadlessHost::wakeMs(std::optional<uint32_t> deadlineMs) const {
    const uint64_t now = clock_.elapsedMs();
    uint64_t wake = UINT64_MAX;
    if (deadlineMs) wake = now + uint64_t(std::max(int32_t(*deadlineMs - uint32_t(now)), 0));
    if (nextLine_ < options_.input.size()) {
        wake = std::min(wake, dueMs_);  // the line that waits for its time
    } else {
        wake = std::min(wake,
                        lastProgressMs_ + std::min(options_.idleMs, UINT64_MAX - lastProgressMs_));
    }
    if (options_.maxMs) wake = std::min(wake, *options_.maxMs);
    if (!shotsLeft_.empty()) wake = std::min(wake, shotsLeft_.back().ms);
    if (auto soundEnd = sound_.nextEndMs()) wake = std::min(wake, *soundEnd);
    return wake;
}

// Nothing happens between now and the wake-up, so the clock jumps there. A
// deadline that is due still costs a yield: time always moves on.
void HeadlessHost::waitForEvent(std::optional<uint32_t> deadlineMs) {
    deliverDueEvents();
    checkLimits();
    const uint64_t now = clock_.elapsedMs();
    const uint64_t wake = queue_.empty() ? wakeMs(deadlineMs) : now;
    clock_.sleepMs(uint32_t(std::min<uint64_t>(wake > now ? wake - now : 0, UINT32_MAX)));
}

std::optional<HostEvent> HeadlessHost::pumpOne() {
    deliverDueEvents();
    checkLimits();
    if (queue_.empty()) return std::nullopt;
    HostEvent event = queue_.front();
    queue_.pop_front();
    return event;
}

std::optional<HostEvent> HeadlessHost::takeQueued(EventKind kind, MouseButton button) {
    deliverDueEvents();
    return takeFirst(queue_, kind, button);
}

bool HeadlessHost::eventWaiting() {
    deliverDueEvents();
    return holdsEventBesidesTimer(queue_);
}

void HeadlessHost::clickWaitStarts() {
    if (!options_.autoclick) return;
    int x = clientWidth_ / 2;
    int y = clientHeight_ / 2;
    queue_.push_front(HostEvent{EventKind::ButtonUp, MouseButton::Left, x, y, 0});
    queue_.push_front(HostEvent{EventKind::ButtonDown, MouseButton::Left, x, y, 0});
}

void HeadlessHost::messageBox(std::string_view title, std::string_view text) {
    std::ostream& out = options_.messages ? *options_.messages : std::cerr;
    out << sjisToUtf8(title) << '\n' << sjisToUtf8(text) << '\n';
    out.flush();
}

std::optional<size_t> HeadlessHost::findAhead(InputLine::Kind a, InputLine::Kind b) const {
    for (size_t i = 0; i < options_.input.size(); ++i) {
        auto kind = options_.input[i].kind;
        if (!consumed_[i] && (kind == a || kind == b)) return i;
    }
    return std::nullopt;
}

// A question nobody answered is answered no: a headless run changes nothing
// it was not told to.
bool HeadlessHost::askYesNo(std::string_view title, std::string_view text) {
    messageBox(title, text);
    auto index = findAhead(InputLine::Kind::Yes, InputLine::Kind::No);
    if (!index) return false;
    consumed_[*index] = true;
    return options_.input[*index].kind == InputLine::Kind::Yes;
}

// The next `answer` names the entry chosen; none, or one that names no
// entry, is Cancel.
std::optional<size_t> HeadlessHost::chooseFromList(std::string_view title,
                                                   const std::vector<std::string>& entries,
                                                   size_t) {
    std::string text;
    for (const std::string& entry : entries) text += entry + "\n";
    messageBox(title, text);
    auto answer = takeAnswer();
    if (!answer) return std::nullopt;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == *answer) return i;
    }
    return std::nullopt;
}

std::optional<std::string> HeadlessHost::inputText(std::string_view prompt) {
    messageBox("", prompt);
    return takeAnswer();
}

std::optional<std::string> HeadlessHost::takeAnswer() {
    auto index = findAhead(InputLine::Kind::Answer, InputLine::Kind::Answer);
    if (!index) return std::nullopt;
    consumed_[*index] = true;
    return options_.input[*index].answer;
}

}  // namespace velkan
