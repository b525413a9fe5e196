#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/screen_size.h"
#include "platform/fonts/freetype_rasteriser.h"
#include "platform/headless/input_script.h"
#include "platform/headless/virtual_clock.h"
#include "platform/host.h"
#include "platform/sound_recorder.h"

namespace velkan {

// The window surface written as a PNG once the virtual clock reaches `ms`.
struct ScreenshotAt {
    uint64_t ms = 0;
    std::string file;
};

struct HeadlessOptions {
    std::vector<InputLine> input;
    std::optional<uint64_t> maxMs;     // stop once this much virtual time has passed
    uint64_t idleMs = 600000;          // stop when input is used up and nothing runs this long
    std::ostream* messages = nullptr;  // message boxes, UTF-8; standard error when null
    bool autoclick = false;            // every click or page wait is answered with a click
    std::vector<ScreenshotAt> screenshotsAt{};  // in any order
    std::ostream* soundLog = nullptr;           // every sound and movie request, when set
    std::ostream* speechLog = nullptr;          // every utterance, when set
    bool allowPrograms = false;                 // winexec and shell may start programs
    bool allowPlugins = false;                  // the game's plug-in libraries may load
    ProgramLauncher* programs = nullptr;        // starts them; the real one when null
    std::optional<UiLanguage> language{};       // the shell's texts; the locale's when none
};

// A window nobody sees: virtual time, input from a script, message boxes as
// text. The window surface stays in the core, where screenshots read it.
class HeadlessHost : public Host {
public:
    explicit HeadlessHost(HeadlessOptions options);
    HeadlessHost(const HeadlessHost&) = delete;  // the clock calls back into this object
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Clock& clock() override { return clock_; }
    GlyphRasteriser& glyphRasteriser() override { return glyphs_; }
    Audio& audio() override { return sound_; }
    MoviePlayer& moviePlayer() override { return sound_; }
    SelfVoicing& selfVoicing() override { return selfVoicing_; }
    void present(const Picture& windowSurface, const Rect&) override { surface_ = &windowSurface; }
    void setClientSize(int width, int height) override;
    void setTitle(std::string_view title) override { title_ = title; }
    void showWindow() override { shown_ = true; }
    void destroyWindow() override { shown_ = false; }
    std::optional<HostEvent> pumpOne() override;
    std::optional<HostEvent> takeQueued(EventKind kind, MouseButton button) override;
    bool eventWaiting() override;
    void postEvent(const HostEvent& event) override { queue_.push_back(event); }
    void setMenuBar(const MenuBar& bar) override { menuBar_ = bar; }
    void setMenuBarVisible(bool visible) override { menuBarVisible_ = visible; }
    bool setFullScreen(bool fullScreen) override;
    void setTimer1Running(bool running) override { timer1Running_ = running; }
    void setCursor(const CursorImage* cursor) override { customCursor_ = cursor != nullptr; }
    PointerPosition pointerPosition() override { return pointer_; }
    void movePointer(PointerPosition at) override { pointer_ = at; }
    void waitForEvent(std::optional<uint32_t> deadlineMs) override;
    UiLanguage playerLanguage() const override { return language_; }
    void messageBox(std::string_view title, std::string_view text) override;
    bool askYesNo(std::string_view title, std::string_view text) override;
    std::optional<size_t> chooseFromList(std::string_view title,
                                         const std::vector<std::string>& entries,
                                         size_t selected) override;
    std::optional<std::string> inputText(std::string_view prompt) override;
    std::optional<std::string> inputDialog(const InputDialogRequest& request) override;
    std::optional<int> slotDialog(const SlotDialogRequest& request) override;
    void clickWaitStarts() override;
    // Nobody is asked: the options answer.
    bool askConsent(const ConsentRequest& request) override;
    ProgramLauncher& programLauncher() override;
    void noteScriptProgress() override { lastProgressMs_ = clock_.elapsedMs(); }
    void timedWaitLasts(uint32_t ms) override { timedWaitEndMs_ = clock_.elapsedMs() + ms; }

    // The text of the next `answer` line, for input dialogs.
    std::optional<std::string> takeAnswer();

    const std::string& title() const { return title_; }
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    bool windowShown() const { return shown_; }
    const MenuBar& menuBar() const { return menuBar_; }
    bool menuBarVisible() const { return menuBarVisible_; }
    bool fullScreen() const { return fullScreen_; }
    bool timer1Running() const { return timer1Running_; }
    bool customCursorShown() const { return customCursor_; }
    // The moments the run ended before, and files that could not be written.
    const std::vector<ScreenshotAt>& screenshotsLeft() const { return shotsLeft_; }
    const std::vector<std::string>& screenshotsFailed() const { return shotsFailed_; }

private:
    void deliverDueInput();
    void placeAtCentre(HostEvent& event) const;
    void followPointer(const std::vector<HostEvent>& events);
    void deliverDueEvents();
    bool inputUsedUp() const;
    uint64_t idleSinceMs() const;
    void checkLimits();
    uint64_t wakeMs(std::optional<uint32_t> deadlineMs) const;
    void takeDueScreenshots();
    std::optional<size_t> findAhead(InputLine::Kind a, InputLine::Kind b) const;
    void queueInput(const std::vector<HostEvent>& events);
    std::string answerForDialog();

    HeadlessOptions options_;
    UiLanguage language_;
    VirtualClock clock_;
    FreeTypeRasteriser glyphs_;
    SoundRecorder sound_;
    SpeechLog voice_;
    SelfVoicing selfVoicing_;
    size_t nextLine_ = 0;
    uint64_t dueMs_ = 0;
    std::deque<HostEvent> queue_;
    std::vector<bool> consumed_;  // answers taken out of order
    uint64_t lastProgressMs_ = 0;
    uint64_t timedWaitEndMs_ = 0;
    std::string title_;
    int clientWidth_ = kDefaultScreenWidth;
    int clientHeight_ = kDefaultScreenHeight;
    bool shown_ = false;
    MenuBar menuBar_;
    bool menuBarVisible_ = true;
    bool fullScreen_ = false;
    bool timer1Running_ = false;
    bool customCursor_ = false;
    // Off the window until the input script moves it.
    PointerPosition pointer_{-1, -1};
    const Picture* surface_ = nullptr;     // the window surface, once it was first shown
    std::vector<ScreenshotAt> shotsLeft_;  // latest first
    std::vector<std::string> shotsFailed_;
};

}  // namespace velkan
