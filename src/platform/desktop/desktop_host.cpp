#include "platform/desktop/desktop_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/desktop/screen_widget.h"
#include "platform/encoding.h"
#include "platform/event_queue.h"
#include "platform/fonts/freetype_rasteriser.h"
#ifdef VELKAN_HAVE_AUDIO
#include "platform/audio/mixer_audio.h"
#endif
#ifdef VELKAN_HAVE_MOVIE
#include "platform/movie/ffmpeg_movie.h"
#endif
#include "platform/headless/sound_recorder.h"

namespace velkan {
namespace {

// The close button asks the core, which may refuse; the window stays until
// the core destroys it.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(std::deque<HostEvent>& queue) : queue_(queue) {}
    bool destroyed = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (destroyed) return;
        event->ignore();
        queue_.push_back(HostEvent{EventKind::Close});
    }

private:
    std::deque<HostEvent>& queue_;
};

QString fromSjis(std::string_view text) {
    return QString::fromStdString(sjisToUtf8(text));
}

// Real time. Sleeping also lets Qt repaint and gather input now and then, so
// the window stays alive while the script runs long stretches of commands;
// the events only queue up for the core's next pump.
class SteadyClock : public Clock {
public:
    uint32_t nowMs() override {
        auto since = std::chrono::steady_clock::now() - start_;
        return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    // A long sleep is cut into short ones, so that a movie's pictures are
    // shown while the program waits for its end.
    void sleepMs(uint32_t ms) override {
        if (ms == 0) std::this_thread::yield();
        for (;;) {
            uint32_t slice = std::min(ms, kEventIntervalMs);
            if (slice) std::this_thread::sleep_for(std::chrono::milliseconds(slice));
            ms -= slice;
            uint32_t now = nowMs();
            if (now - lastEventsMs_ >= kEventIntervalMs) {
                lastEventsMs_ = now;
                QCoreApplication::processEvents();
            }
            if (ms == 0) return;
        }
    }

private:
    static constexpr uint32_t kEventIntervalMs = 10;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    uint32_t lastEventsMs_ = 0;
};

}  // namespace

struct DesktopHost::Impl {
    Impl(int& argc, char** argv) : app(argc, argv), window(queue) {
        window.setWindowTitle(QString());
        screen = new ScreenWidget(queue, &window);
        window.setCentralWidget(screen);
        window.resize(screen->sizeHint());
        // Its firing only wakes the event loop; exact, as cells change on
        // their millisecond.
        deadlineTimer.setSingleShot(true);
        deadlineTimer.setTimerType(Qt::PreciseTimer);
    }

    // Called by the audio and movie threads; wakes a wait in the event loop.
    void post(const HostEvent& event) {
        {
            std::lock_guard lock(postedLock);
            posted.push_back(event);
        }
        QMetaObject::invokeMethod(
            &window, [] {}, Qt::QueuedConnection);
    }
    void takePosted() {
        std::lock_guard lock(postedLock);
        queue.insert(queue.end(), posted.begin(), posted.end());
        posted.clear();
    }
    void gatherEvents() {
        QCoreApplication::processEvents();
        takePosted();
    }

    // A movie frame is kept here until the window's thread shows it; a movie
    // that closes (a null frame) takes its last frame with it.
    void offerFrame(const uint8_t* pixels, int width, int height, int stride) {
        {
            std::lock_guard lock(frameLock);
            frame = pixels ? QImage(pixels, width, height, stride, QImage::Format_RGB32).copy()
                           : QImage();
        }
        if (pixels)
            QMetaObject::invokeMethod(
                screen, [this] { showFrame(); }, Qt::QueuedConnection);
    }
    void showFrame() {
        std::lock_guard lock(frameLock);
        if (frame.isNull()) return;
        if (screen->image().size() == frame.size()) screen->image() = frame;
        frame = QImage();
        screen->repaint();
    }

    QApplication app;
    std::deque<HostEvent> queue;
    std::mutex postedLock;
    std::vector<HostEvent> posted;
    std::mutex frameLock;
    QImage frame;
    MainWindow window;
    ScreenWidget* screen;
    SteadyClock clock;
    FreeTypeRasteriser glyphs;
    // Without the libraries sounds and movies are silent, but last as long.
#ifdef VELKAN_HAVE_AUDIO
    MixerAudio audio{[this](const HostEvent& event) { post(event); }};
#else
    SoundRecorder audio{clock, nullptr};
#endif
#ifdef VELKAN_HAVE_MOVIE
    FfmpegMovie movie{[this](const uint8_t* pixels, int width, int height, int stride) {
                          offerFrame(pixels, width, height, stride);
                      },
                      audio.isOpen() ? &audio : nullptr};
#else
    SoundRecorder movie{clock, nullptr};
#endif
    QTimer deadlineTimer;
};

DesktopHost::DesktopHost(int& argc, char** argv) {
    // The window class players' tools find the game window by.
    QCoreApplication::setApplicationName("Velkan");
    impl_ = std::make_unique<Impl>(argc, argv);
}

DesktopHost::~DesktopHost() = default;

Clock& DesktopHost::clock() {
    return impl_->clock;
}

GlyphRasteriser& DesktopHost::glyphRasteriser() {
    return impl_->glyphs;
}

Audio& DesktopHost::audio() {
    return impl_->audio;
}

MoviePlayer& DesktopHost::moviePlayer() {
    return impl_->movie;
}

void DesktopHost::present(const Picture& surface, const Rect& area) {
    QImage& image = impl_->screen->image();
    if (image.width() != surface.width || image.height() != surface.height) {
        impl_->screen->setSurfaceSize(surface.width, surface.height);
    }
    int left = std::max(area.left, 0), right = std::min(area.right, surface.width);
    int top = std::max(area.top, 0), bottom = std::min(area.bottom, surface.height);
    for (int y = top; y < bottom && surface.bitCount == 24; ++y) {
        const uint8_t* source = surface.row(y) + left * 3;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y)) + left;
        for (int x = left; x < right; ++x, source += 3)
            *target++ = qRgb(source[2], source[1], source[0]);
    }
    impl_->screen->repaint();
}

void DesktopHost::setClientSize(int width, int height) {
    impl_->screen->setSurfaceSize(width, height);
    impl_->window.resize(impl_->window.size() - impl_->screen->size() + QSize(width, height));
}

void DesktopHost::setTitle(std::string_view title) {
    impl_->window.setWindowTitle(fromSjis(title));
}

void DesktopHost::showWindow() {
    impl_->window.show();
    // Keys reach the game only while its window has the focus; without a
    // window manager nobody else would give it.
    impl_->window.activateWindow();
    impl_->screen->setFocus();
    QCoreApplication::processEvents();
}

void DesktopHost::destroyWindow() {
    impl_->window.destroyed = true;
    impl_->window.close();
    QCoreApplication::processEvents();
}

std::optional<HostEvent> DesktopHost::pumpOne() {
    impl_->gatherEvents();
    if (impl_->queue.empty()) return std::nullopt;
    HostEvent event = impl_->queue.front();
    impl_->queue.pop_front();
    return event;
}

std::optional<HostEvent> DesktopHost::takeQueued(EventKind kind, MouseButton button) {
    impl_->gatherEvents();
    return takeFirst(impl_->queue, kind, button);
}

bool DesktopHost::eventWaiting() {
    impl_->gatherEvents();
    return holdsEventBesidesTimer(impl_->queue);
}

void DesktopHost::postEvent(const HostEvent& event) {
    impl_->queue.push_back(event);
}

PointerPosition DesktopHost::pointerPosition() {
    return impl_->screen->pointerPosition();
}

// Blocks in Qt's event loop; the timer ends the block at the deadline.
void DesktopHost::waitForEvent(std::optional<uint32_t> deadlineMs) {
    impl_->gatherEvents();
    if (!impl_->queue.empty()) return;
    if (deadlineMs) {
        const int32_t aheadMs = int32_t(*deadlineMs - impl_->clock.nowMs());
        if (aheadMs <= 0) return;
        impl_->deadlineTimer.start(aheadMs);
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    impl_->deadlineTimer.stop();
}

// The window has no menu bar yet, so there is nothing to remove.
void DesktopHost::removeMenuItem(int) {}

void DesktopHost::messageBox(std::string_view title, std::string_view text) {
    QMessageBox::information(impl_->window.isVisible() ? &impl_->window : nullptr, fromSjis(title),
                             fromSjis(text));
}

bool DesktopHost::askYesNo(std::string_view title, std::string_view text) {
    auto answer = QMessageBox::question(&impl_->window, fromSjis(title), fromSjis(text),
                                        QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes;
}

}  // namespace velkan
