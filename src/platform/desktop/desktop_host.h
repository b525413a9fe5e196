#pragma once
#include <memory>

#include "platform/host.h"

namespace velkan {

// The real window: a Qt main window showing the window surface, scaled with
// its aspect kept, and passing mouse, key and close events to the core.
class DesktopHost : public Host {
public:
    DesktopHost(int& argc, char** argv);
    ~DesktopHost() override;

    Clock& clock() override;
    GlyphRasteriser& glyphRasteriser() override;
    Audio& audio() override;
    MoviePlayer& moviePlayer() override;
    void present(const Picture& windowSurface, const Rect& area) override;
    void setClientSize(int width, int height) override;
    void setTitle(std::string_view title) override;
    void showWindow() override;
    void destroyWindow() override;
    std::optional<HostEvent> pumpOne() override;
    std::optional<HostEvent> takeQueued(EventKind kind, MouseButton button) override;
    bool eventWaiting() override;
    void postEvent(const HostEvent& event) override;
    PointerPosition pointerPosition() override;
    void waitForEvent(std::optional<uint32_t> deadlineMs) override;
    void removeMenuItem(int identifier) override;
    void messageBox(std::string_view title, std::string_view text) override;
    bool askYesNo(std::string_view title, std::string_view text) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velkan
