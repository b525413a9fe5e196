#pragma once
#include <QRect>
#include <QSize>
#include <memory>

#include "platform/host.h"

class QMainWindow;

namespace velkan {

// The real window: a Qt main window with the core's menu bar, showing the
// window surface scaled with its aspect kept, and passing mouse, key, menu,
// timer and close events to the core.
class DesktopHost : public Host {
public:
    DesktopHost(int& argc, char** argv);
    ~DesktopHost() override;

    // Whether a window system can be reached; Qt itself would abort.
    static bool displayAvailable();

    Clock& clock() override;
    GlyphRasteriser& glyphRasteriser() override;
    Audio& audio() override;
    MoviePlayer& moviePlayer() override;
    SelfVoicing& selfVoicing() override;
    void present(const Picture& windowSurface, const Rect& area) override;
    void drawAndPresent(const Picture& windowSurface, const Rect& area,
                        const BandDrawer& drawBand) override;
    void setClientSize(int width, int height) override;
    void setTitle(std::string_view title) override;
    void showWindow() override;
    void destroyWindow() override;
    void surfaceReleased() override;
    std::optional<HostEvent> pumpOne() override;
    void gatherEvents() override;
    std::optional<HostEvent> takeQueued(EventKind kind, MouseButton button) override;
    bool eventWaiting() override;
    void postEvent(const HostEvent& event) override;
    void setMenuBar(const MenuBar& bar) override;
    void setMenuBarVisible(bool visible) override;
    bool setFullScreen(bool fullScreen) override;
    void setTimer1Running(bool running) override;
    void setCursor(const CursorImage* cursor) override;
    bool holdSingleInstance() override;
    PointerPosition pointerPosition() override;
    void movePointer(PointerPosition at) override;
    void waitForEvent(std::optional<uint32_t> deadlineMs) override;
    UiLanguage playerLanguage() const override;
    void messageBox(std::string_view title, std::string_view text) override;
    bool askYesNo(std::string_view title, std::string_view text) override;
    std::optional<size_t> chooseFromList(std::string_view title,
                                         const std::vector<std::string>& entries,
                                         size_t selected) override;
    std::optional<std::string> inputText(std::string_view prompt) override;

    // The window scale, 1 to 3 (Ctrl+1, Ctrl+2, Ctrl+3), kept between runs.
    void setZoom(int zoom);
    int zoom() const;

    // For tests and tools: the window, and where the picture lands in it.
    QMainWindow& mainWindow();
    QRect pictureRect() const;
    std::optional<std::string> inputDialog(const InputDialogRequest& request) override;
    std::optional<int> slotDialog(const SlotDialogRequest& request) override;
    // A box naming what the game would start or load, Yes or No; No is the
    // default. It speaks the player's language.
    bool askConsent(const ConsentRequest& request) override;
    bool asksThePlayer() const override { return true; }

private:
    // The window follows the surface's size.
    void fitSurface(const Picture& surface);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velkan
