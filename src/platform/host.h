#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/picture.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/cursor_image.h"
#include "platform/dialogs.h"
#include "platform/glyph_rasteriser.h"
#include "platform/host_event.h"
#include "platform/menu_model.h"
#include "platform/movie_player.h"
#include "platform/processes.h"
#include "platform/speech.h"
#include "platform/ui_texts.h"

namespace velkan {

// Thrown by a host when it ends the run by itself (a headless time limit, or
// a game left waiting for input that will never come). main runs shutDown.
struct HostStop {};

// The one window the game plays in, and its message queue. Texts cross this
// seam as the core's Shift-JIS bytes; a host converts them for its system.
class Host {
public:
    virtual ~Host() = default;

    virtual Clock& clock() = 0;

    // Text glyphs and the font list. Every host has the same real one, so
    // headless screenshots show the text a player sees.
    virtual GlyphRasteriser& glyphRasteriser() = 0;

    // The sound device and the movie player; their ends arrive as events.
    virtual Audio& audio() = 0;
    virtual MoviePlayer& moviePlayer() = 0;
    // The voice that reads the game aloud, and whether the player wants it.
    virtual SelfVoicing& selfVoicing() = 0;

    // Show `area` of the window surface before returning: effects draw frame
    // after frame between sleeps without pumping. The host may paint from
    // the surface again later, until surfaceReleased or destroyWindow.
    virtual void present(const Picture& windowSurface, const Rect& area) = 0;
    // The same for a frame that `drawBand` draws onto the window surface
    // band by band of rows: a host that converts the surface takes each band
    // while it is still in the cache.
    using BandDrawer = std::function<void(const Rect& band)>;
    virtual void drawAndPresent(const Picture& windowSurface, const Rect& area,
                                const BandDrawer& drawBand) {
        drawBand(area);
        present(windowSurface, area);
    }

    // The client area follows the screen size (640 x 480 or 800 x 600).
    virtual void setClientSize(int width, int height) = 0;
    virtual void setTitle(std::string_view title) = 0;
    virtual void showWindow() = 0;
    // The window is gone for good; the run is ending.
    virtual void destroyWindow() = 0;
    // The window surface presented so far is going away: what it showed
    // last stays on the screen.
    virtual void surfaceReleased() {}

    // Let the host gather what its system has and hand over at most one event.
    virtual std::optional<HostEvent> pumpOne() = 0;
    // Let the host gather what its system has into its queue, handing nothing
    // over: the execution loop does so every few elements, so that the window
    // stays alive and the click trap sees a click while no wait runs.
    virtual void gatherEvents() {}
    // Take the first event of this kind and button out of the queue as
    // gathered so far, leaving the others in order (the click trap eats one
    // button release).
    virtual std::optional<HostEvent> takeQueued(EventKind kind, MouseButton button) = 0;
    // Whether an event other than a timer tick waits; nothing is taken.
    virtual bool eventWaiting() { return false; }
    // Queues an event behind the others, as the window's own.
    virtual void postEvent(const HostEvent& event) = 0;
    // Where the pointer is now; outside the window, it may lie off the surface.
    virtual PointerPosition pointerPosition() = 0;
    // Puts the pointer at this place of the window surface: the keyboard's
    // focus moves it onto the item it highlights.
    virtual void movePointer(PointerPosition) {}
    // Sleeps until an event is queued or the clock reaches `deadlineMs`,
    // whichever comes first; without a deadline only an event wakes it. Waits
    // call it instead of polling, so a game that waits costs no processor
    // time and a headless run skips the time nothing happens in. It may
    // return early: the caller looks at its state and calls it again.
    virtual void waitForEvent(std::optional<uint32_t> deadlineMs) = 0;

    // The core owns the menu bar; every change to it is shown whole.
    virtual void setMenuBar(const MenuBar& bar) = 0;
    // In full screen the bar is taken off until the pointer nears the top.
    virtual void setMenuBarVisible(bool visible) = 0;
    // Borderless at the desktop's size with the picture scaled, or back to
    // the window; false when the system refused and nothing changed.
    virtual bool setFullScreen(bool fullScreen) = 0;
    // Timer 1: while it runs, a TimerTick event arrives every 100 ms.
    virtual void setTimer1Running(bool running) = 0;
    // The pointer over the client area: the custom cursor, or the arrow when null.
    virtual void setCursor(const CursorImage* cursor) = 0;
    // Only one copy plays on the desktop: false when another holds the lock.
    virtual bool holdSingleInstance() { return true; }

    // The player's language for the shell's own texts, chosen once a run;
    // a host without a player keeps the Japanese ones.
    virtual UiLanguage playerLanguage() const { return UiLanguage::Japanese; }

    virtual void messageBox(std::string_view title, std::string_view text) = 0;
    virtual bool askYesNo(std::string_view title, std::string_view text) = 0;
    // A drop-down list with OK and Cancel: the chosen index, or none on Cancel.
    virtual std::optional<size_t> chooseFromList(std::string_view title,
                                                 const std::vector<std::string>& entries,
                                                 size_t selected) = 0;
    // A one-line text dialog: the text typed, or none when it was closed.
    virtual std::optional<std::string> inputText(std::string_view prompt) = 0;

    // Modal dialogs. They are the host's because a window system runs them
    // in its own event loop, with its input method for Japanese text, and a
    // headless run answers them from its input script; the core says what
    // to ask and how to check the answer. An input dialog returns the answer
    // the check took, or the default text when the player cancelled a
    // dialog that has one, or none when the player closed the window, to be
    // asked as any close is; a slot dialog the chosen line, none if cancelled.
    virtual std::optional<std::string> inputDialog(const InputDialogRequest& request) = 0;
    virtual std::optional<int> slotDialog(const SlotDialogRequest& request) = 0;

    // Whether the player lets the game start a program, open a document or
    // load a plug-in: a host with a window asks in a dialog naming it; one
    // without answers as it was started. Refused unless a host says yes.
    virtual bool askConsent(const ConsentRequest& request) {
        (void)request;
        return false;
    }
    // Whether askConsent's answers are the player's own, to be remembered.
    virtual bool asksThePlayer() const { return false; }
    // What starts the programs a game's commands ask for.
    virtual ProgramLauncher& programLauncher() { return systemLauncher(); }

    // A click or page wait has begun and looks at input from now on: a host
    // that plays by itself answers it here.
    virtual void clickWaitStarts() {}

    // A script element is starting: a headless run that waits for input it
    // will never get is told apart from one that is still playing by this.
    virtual void noteScriptProgress() {}

    // The timed wait now running lasts this many more milliseconds (0: it is
    // over): the script's own time, which no run gives up on as an input wait.
    virtual void timedWaitLasts(uint32_t) {}
};

}  // namespace velkan
