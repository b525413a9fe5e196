#include "platform/desktop/desktop_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/encoding.h"
#include "platform/close_signals.h"
#include "platform/consent.h"
#include "platform/desktop/input_dialog_box.h"
#include "platform/desktop/instance_lock.h"
#include "platform/desktop/qt_cursor.h"
#include "platform/desktop/qt_menu_bar.h"
#include "platform/desktop/screen_widget.h"
#include "platform/desktop/slot_dialog_box.h"
#include "platform/event_queue.h"
#include "platform/fonts/freetype_rasteriser.h"
#ifdef VELKAN_HAVE_AUDIO
#include "platform/audio/mixer_audio.h"
#endif
#ifdef VELKAN_HAVE_MOVIE
#include "platform/movie/ffmpeg_movie.h"
#endif
#ifdef VELKAN_HAVE_SPEECH
#include "platform/desktop/qt_speech.h"
#endif
#ifdef VELKAN_HAVE_GAMEPAD
#include "platform/desktop/gamepad.h"
#endif
#include "platform/sound_recorder.h"
#include "platform/ui_texts.h"

namespace velkan {
namespace {

constexpr int kTimer1PeriodMs = 100;
constexpr int kMaxZoom = 3;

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

QString translated(UiText key, UiLanguage language) {
    return fromSjis(uiText(key, language));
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

// The zoom is the player's, not the game's: it lives in the user's
// configuration directory ($XDG_CONFIG_HOME/velkan/window.ini).
QSettings windowSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "velkan", "window");
}

int savedZoom() {
    return std::clamp(windowSettings().value("zoom", 1).toInt(), 1, kMaxZoom);
}

// Self-voicing is the player's too, kept beside the zoom.
constexpr const char* kSelfVoicingKey = "selfVoicing";

bool savedSelfVoicing() {
    return windowSettings().value(kSelfVoicingKey, false).toBool();
}

void rememberSelfVoicing(bool on) {
    windowSettings().setValue(kSelfVoicingKey, on);
}

}  // namespace

struct DesktopHost::Impl {
    Impl(int& argc, char** argv) : app(argc, argv), window(queue), zoom(savedZoom()) {
        window.setWindowTitle(QString());
        screen = new ScreenWidget(queue, &window);
        window.setCentralWidget(screen);
        overlayBar = new QMenuBar(screen);
        overlayBar->setAutoFillBackground(true);  // the picture under it stays covered
        overlayBar->hide();
        cursor = new AnimatedCursor(*screen);
        timer1.setInterval(kTimer1PeriodMs);
        QObject::connect(&timer1, &QTimer::timeout,
                         [this] { queue.push_back(HostEvent{EventKind::TimerTick}); });
        fitWindow();
#ifdef VELKAN_HAVE_GAMEPAD
        padTimer.setInterval(gamepads.pollIntervalMs());
        QObject::connect(&padTimer, &QTimer::timeout, [this] {
            gamepads.poll(clock.nowMs());
            padTimer.setInterval(gamepads.pollIntervalMs());
        });
        padTimer.start();
#endif
        // Its firing only wakes the event loop; exact, as cells change on
        // their millisecond.
        deadlineTimer.setSingleShot(true);
        deadlineTimer.setTimerType(Qt::PreciseTimer);
        // A close signal wakes a wait blocked in the event loop at once, and
        // a dialog waiting for the player gives up as if cancelled.
        if (closeSignalWakeFd() >= 0) {
            closeNotifier =
                std::make_unique<QSocketNotifier>(closeSignalWakeFd(), QSocketNotifier::Read);
            QObject::connect(closeNotifier.get(), &QSocketNotifier::activated, [this] {
                queueCloseSignal(queue);
                closeSignalled = true;
                // Past the input dialog's own reject, which may keep it open.
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    dialog->done(QDialog::Rejected);
            });
        }
    }

    // The window opens at the screen times the zoom; a window manager may
    // resize or maximise it later, and the picture is scaled to fit.
    void fitWindow() {
        if (fullScreen) return;
        screen->setFixedSize(screen->image().size() * zoom);
        window.adjustSize();
        screen->setMinimumSize(screen->image().size());
        screen->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    // Where the window stood before full screen, to stand there again.
    void rememberWindowedPlace() {
        if (!fullScreen) windowedPlace = window.geometry();
    }
    void restoreWindowedPlace() {
        if (windowedPlace.isValid()) window.setGeometry(windowedPlace);
    }

    // Called by the audio and movie threads; wakes a wait in the event loop.
    void post(const HostEvent& event) {
        {
            std::lock_guard lock(postedLock);
            posted.push_back(event);
        }
        wake();
    }
    void wake() {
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
        queueCloseSignal(queue);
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
        screen->showFrame(frame);
        frame = QImage();
    }

    QApplication app;
    std::deque<HostEvent> queue;
    std::mutex postedLock;
    std::vector<HostEvent> posted;
    std::mutex frameLock;
    QImage frame;
    MainWindow window;
    ScreenWidget* screen;
    // Full screen shows this one over the picture, which keeps its place.
    QMenuBar* overlayBar;
    AnimatedCursor* cursor;
    QTimer timer1;
    SteadyClock clock;
    FreeTypeRasteriser glyphs;
    int zoom;
    const UiLanguage language = languageFromEnvironment();
    bool fullScreen = false;
    QRect windowedPlace;
    // Without the libraries sounds and movies are silent, but last as long.
#ifdef VELKAN_HAVE_AUDIO
    MixerAudio audio{[this](const HostEvent& event) { post(event); }, [this] { wake(); }};
#else
    SoundRecorder audio{clock, nullptr};
#endif
#ifdef VELKAN_HAVE_MOVIE
    FfmpegMovie movie{[this](const uint8_t* pixels, int width, int height, int stride) {
                          offerFrame(pixels, width, height, stride);
                      },
                      audio.isOpen() ? &audio : nullptr,
                      [this] { post(HostEvent{EventKind::MovieEnded}); }};
#else
    SoundRecorder movie{clock, nullptr};
#endif
#ifdef VELKAN_HAVE_SPEECH
    QtSpeech voice;
#else
    SpeechLog voice{clock, nullptr};
#endif
    SelfVoicing selfVoicing{voice, savedSelfVoicing(), rememberSelfVoicing};
#ifdef VELKAN_HAVE_GAMEPAD
    Gamepads gamepads{[this](PadButton button) {
        queue.push_back(HostEvent{EventKind::PadButton, MouseButton::Left, 0, 0, int(button)});
    }};
    QTimer padTimer;
#endif
    QTimer deadlineTimer;
    std::unique_ptr<QSocketNotifier> closeNotifier;
    bool closeSignalled = false;
};

DesktopHost::DesktopHost(int& argc, char** argv) {
    // The window class players' tools find the game window by.
    QCoreApplication::setApplicationName("Velkan");
    impl_ = std::make_unique<Impl>(argc, argv);
    QApplication::setWindowIcon(QIcon(":/velkan.svg"));
    for (int zoom = 1; zoom <= kMaxZoom; ++zoom) {
        auto* shortcut =
            new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + zoom)), &impl_->window);
        QObject::connect(shortcut, &QShortcut::activated, [this, zoom] { setZoom(zoom); });
    }
}

DesktopHost::~DesktopHost() = default;

bool DesktopHost::displayAvailable() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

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

SelfVoicing& DesktopHost::selfVoicing() {
    return impl_->selfVoicing;
}

void DesktopHost::fitSurface(const Picture& surface) {
    const QImage& image = impl_->screen->image();
    if (image.width() != surface.width || image.height() != surface.height) {
        setClientSize(surface.width, surface.height);
    }
}

void DesktopHost::present(const Picture& surface, const Rect& area) {
    fitSurface(surface);
    impl_->screen->showSurface(surface, QRect(area.left, area.top, area.width(), area.height()));
}

void DesktopHost::drawAndPresent(const Picture& surface, const Rect& area,
                                 const BandDrawer& drawBand) {
    fitSurface(surface);
    impl_->screen->showSurface(surface, QRect(area.left, area.top, area.width(), area.height()),
                               &drawBand);
}

void DesktopHost::setClientSize(int width, int height) {
    impl_->screen->setSurfaceSize(width, height);
    impl_->fitWindow();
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

void DesktopHost::surfaceReleased() {
    impl_->screen->forgetSurface();
}

void DesktopHost::destroyWindow() {
    impl_->screen->forgetSurface();
    impl_->timer1.stop();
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

void DesktopHost::gatherEvents() {
    impl_->gatherEvents();
}

std::optional<HostEvent> DesktopHost::takeQueued(EventKind kind, MouseButton button) {
    return takeFirst(impl_->queue, kind, button);
}

bool DesktopHost::eventWaiting() {
    impl_->gatherEvents();
    return holdsEventBesidesTimer(impl_->queue);
}

void DesktopHost::postEvent(const HostEvent& event) {
    impl_->queue.push_back(event);
}

void DesktopHost::setMenuBar(const MenuBar& bar) {
    buildQtMenuBar(*impl_->window.menuBar(), bar, impl_->queue);
    buildQtMenuBar(*impl_->overlayBar, bar, impl_->queue);
}

void DesktopHost::setMenuBarVisible(bool visible) {
    if (!impl_->fullScreen) {
        impl_->window.menuBar()->setVisible(visible);
        return;
    }
    QMenuBar& bar = *impl_->overlayBar;
    bar.setGeometry(0, 0, impl_->screen->width(), bar.sizeHint().height());
    bar.raise();
    bar.setVisible(visible);
}

// Borderless and on top at the desktop's size; the screen widget scales the
// picture with its aspect kept and black bars around it. The geometry is
// set as well, since without a window manager nobody acts on the request.
bool DesktopHost::setFullScreen(bool fullScreen) {
    QMainWindow& window = impl_->window;
    if (fullScreen) impl_->rememberWindowedPlace();
    impl_->fullScreen = fullScreen;
    window.setWindowFlag(Qt::FramelessWindowHint, fullScreen);
    window.setWindowFlag(Qt::WindowStaysOnTopHint, fullScreen);
    window.menuBar()->setVisible(!fullScreen);
    impl_->overlayBar->hide();
    if (fullScreen) {
        impl_->screen->setMinimumSize(0, 0);
        impl_->screen->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window.showFullScreen();
        window.setGeometry(window.screen()->geometry());
    } else {
        window.showNormal();
        impl_->fitWindow();
        impl_->restoreWindowedPlace();
    }
    window.activateWindow();
    impl_->screen->setFocus();
    QCoreApplication::processEvents();
    return true;
}

void DesktopHost::setTimer1Running(bool running) {
    if (running) {
        impl_->timer1.start();
    } else {
        impl_->timer1.stop();
    }
}

void DesktopHost::setCursor(const CursorImage* cursor) {
    impl_->cursor->show(cursor);
}

bool DesktopHost::holdSingleInstance() {
    return takeInstanceLock();
}
PointerPosition DesktopHost::pointerPosition() {
    return impl_->screen->pointerPosition();
}

void DesktopHost::movePointer(PointerPosition at) {
    impl_->screen->movePointer(at);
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

namespace {

// A box at least as wide as its title, which the title bar would cut short.
void widenToTitle(QMessageBox& box) {
    constexpr int kTitleBarButtons = 120;
    auto* layout = qobject_cast<QGridLayout*>(box.layout());
    if (!layout) return;
    int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
    layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                    layout->rowCount(), 0, 1, layout->columnCount());
}

}  // namespace

void DesktopHost::messageBox(std::string_view title, std::string_view text) {
    impl_->selfVoicing.speakPrompt(title, text);
    QMessageBox box(QMessageBox::Information, fromSjis(title), fromSjis(text), QMessageBox::Ok,
                    impl_->window.isVisible() ? &impl_->window : nullptr);
    widenToTitle(box);
    box.exec();
}

UiLanguage DesktopHost::playerLanguage() const {
    return impl_->language;
}

namespace {

void nameYesAndNo(QMessageBox& box, UiLanguage language) {
    box.button(QMessageBox::Yes)->setText(translated(UiText::Yes, language));
    box.button(QMessageBox::No)->setText(translated(UiText::No, language));
}

}  // namespace

// The buttons speak the message's language, whatever the player's.
bool DesktopHost::askYesNo(std::string_view title, std::string_view text) {
    impl_->selfVoicing.speakPrompt(title, text);
    QMessageBox box(QMessageBox::Question, fromSjis(title), fromSjis(text),
                    QMessageBox::Yes | QMessageBox::No, &impl_->window);
    nameYesAndNo(box, languageOfText(text, languageOfText(title, impl_->language)));
    widenToTitle(box);
    return box.exec() == QMessageBox::Yes;
}

bool DesktopHost::askConsent(const ConsentRequest& request) {
    const std::string question = consentQuestion(request, impl_->language);
    impl_->selfVoicing.speak(question);
    QMessageBox box(QMessageBox::Warning, "velkan", QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No,
                    impl_->window.isVisible() ? &impl_->window : nullptr);
    nameYesAndNo(box, impl_->language);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<size_t> DesktopHost::chooseFromList(std::string_view title,
                                                  const std::vector<std::string>& entries,
                                                  size_t selected) {
    impl_->selfVoicing.speakPrompt(title, "");
    QDialog dialog(&impl_->window);
    dialog.setWindowTitle(fromSjis(title));
    auto* list = new QComboBox(&dialog);
    for (const std::string& entry : entries) list->addItem(fromSjis(entry));
    list->setCurrentIndex(int(selected));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(translated(UiText::Cancel, languageOfText(title, impl_->language)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || list->currentIndex() < 0) return std::nullopt;
    return size_t(list->currentIndex());
}

std::optional<std::string> DesktopHost::inputText(std::string_view prompt) {
    impl_->selfVoicing.speakPrompt("", prompt);
    QInputDialog dialog(&impl_->window);
    dialog.setLabelText(fromSjis(prompt));
    const UiLanguage language = languageOfText(prompt, impl_->language);
    dialog.setOkButtonText(translated(UiText::Confirm, language));
    dialog.setCancelButtonText(translated(UiText::Cancel, language));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return utf8ToSjis(dialog.textValue().toStdString());
}

void DesktopHost::setZoom(int zoom) {
    impl_->zoom = std::clamp(zoom, 1, kMaxZoom);
    windowSettings().setValue("zoom", impl_->zoom);
    impl_->fitWindow();
}

int DesktopHost::zoom() const {
    return impl_->zoom;
}

QMainWindow& DesktopHost::mainWindow() {
    return impl_->window;
}

QRect DesktopHost::pictureRect() const {
    return impl_->screen->targetRect();
}

// Both run Qt's own modal loop: the window keeps painting meanwhile, and
// its input stays queued for the core.
// A close signal ends the run from the dialog, as it would from any wait.
std::optional<std::string> DesktopHost::inputDialog(const InputDialogRequest& request) {
    impl_->selfVoicing.speakPrompt(request.caption, request.prompt);
    InputDialogBox box(request, impl_->language, &impl_->window);
    const int result = box.exec();
    if (impl_->closeSignalled) throw HostStop{};
    if (result == InputDialogBox::kClosed) return std::nullopt;
    return box.answer();
}

std::optional<int> DesktopHost::slotDialog(const SlotDialogRequest& request) {
    impl_->selfVoicing.speakPrompt(request.caption, "");
    SlotDialogBox box(request, impl_->language, &impl_->window);
    box.exec();
    return box.chosen();
}

}  // namespace velkan
