#include "platform/headless/headless_host.h"

#include <algorithm>
#include <charconv>
#include <iostream>

#include "base/encoding.h"
#include "graphics/codecs/png_writer.h"
#include "platform/event_queue.h"

namespace velkan {

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)),
      language_(options_.language.value_or(languageFromEnvironment())),
      sound_(clock_, options_.soundLog),
      voice_(clock_, options_.speechLog),
      selfVoicing_(voice_, false),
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
            std::vector<HostEvent> events = line.events;
            if (line.atScreenCentre) {
                for (HostEvent& event : events) placeAtCentre(event);
            }
            queueInput(events);
            followPointer(events);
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

// Idle time counts from the last script element or the end of a timed wait.
uint64_t HeadlessHost::idleSinceMs() const {
    return std::max(lastProgressMs_, timedWaitEndMs_);
}

void HeadlessHost::checkLimits() {
    uint64_t now = clock_.elapsedMs();
    if (options_.maxMs && now >= *options_.maxMs) throw HostStop{};
    const uint64_t idleSince = idleSinceMs();
    if (inputUsedUp() && now >= idleSince && now - idleSince >= options_.idleMs) {
        // Else a run that stops short of its end looks like one that ended.
        std::cerr << "velkan: stopped at " << now << " ms: the game waits for input the input "
                  << "script no longer gives (--idle-ms " << options_.idleMs << ")\n";
        throw HostStop{};
    }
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
        const uint64_t idleSince = idleSinceMs();
        wake = std::min(wake, idleSince + std::min(options_.idleMs, UINT64_MAX - idleSince));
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
    if (wake > now) {
        clock_.advanceToMs(wake);
    } else {
        clock_.sleepMs(0);
    }
}

std::optional<HostEvent> HeadlessHost::pumpOne() {
    deliverDueEvents();
    checkLimits();
    queueCloseSignal(queue_);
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

void HeadlessHost::placeAtCentre(HostEvent& event) const {
    event.x = clientWidth_ / 2;
    event.y = clientHeight_ / 2;
}

void HeadlessHost::clickWaitStarts() {
    if (!options_.autoclick) return;
    HostEvent down{EventKind::ButtonDown, MouseButton::Left};
    HostEvent up{EventKind::ButtonUp, MouseButton::Left};
    placeAtCentre(down);
    placeAtCentre(up);
    queue_.push_front(up);
    queue_.push_front(down);
}

void HeadlessHost::messageBox(std::string_view title, std::string_view text) {
    selfVoicing_.speakPrompt(title, text);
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

// A dialog that finds no answer ends the run, as a game left waiting for
// input does.
std::string HeadlessHost::answerForDialog() {
    auto answer = takeAnswer();
    if (!answer) throw HostStop{};
    return *answer;
}

// Every refused answer shows its message box and the next one is tried, as
// a player corrects the text.
std::optional<std::string> HeadlessHost::inputDialog(const InputDialogRequest& request) {
    selfVoicing_.speakPrompt(request.caption, request.prompt);
    for (;;) {
        std::string answer = answerForDialog();
        auto refusal = request.check(answer);
        if (!refusal) return answer;
        messageBox(refusal->title, refusal->message);
    }
}

// The answer is a line's number, from 1; anything else cancels, and a line
// that cannot be chosen waits for the next answer.
std::optional<int> HeadlessHost::slotDialog(const SlotDialogRequest& request) {
    selfVoicing_.speakPrompt(request.caption, "");
    for (;;) {
        std::string answer = answerForDialog();
        int line = 0;
        auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), line);
        if (error != std::errc{} || end != answer.data() + answer.size() || line < 1 ||
            line > int(request.lines.size())) {
            return std::nullopt;
        }
        if (request.choosable[size_t(line - 1)]) return line - 1;
    }
}

bool HeadlessHost::askConsent(const ConsentRequest& request) {
    return request.kind == ConsentKind::Plugin ? options_.allowPlugins : options_.allowPrograms;
}

ProgramLauncher& HeadlessHost::programLauncher() {
    return options_.programs ? *options_.programs : systemLauncher();
}

}  // namespace velkan
