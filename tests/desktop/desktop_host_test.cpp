// The desktop window on Qt's offscreen platform: every menu item chosen as a
// player would, and what the window and the game make of it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/encoding.h"
#include "engine/program_exit.h"
#include "platform/close_signals.h"
#include "platform/consent.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/input_dialog_box.h"
#include "program/engine.h"
#include "program/program.h"
#include "program/window_procedure.h"
#include "shell/main_window.h"
#include "shell/menu_ids.h"
#include "test_support.h"
#ifdef VELKAN_HAVE_SPEECH
#include <QTextToSpeech>

#include "platform/desktop/qt_speech.h"
#endif
#ifdef VELKAN_HAVE_GAMEPAD
#include <SDL.h>

#include "platform/desktop/gamepad.h"
#endif

namespace velkan::test {
namespace {

// Qt's offscreen platform, set here rather than by the test runner, whose
// environment holds only one variable a test.
const bool kOffscreen = ::setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;

// One application per process; the zoom it remembers goes to a private
// configuration directory.
DesktopHost& sharedHost() {
    // Static, so that the directory stays for as long as the host that saves its settings in it.
    static GameDir config;
    // QApplication keeps references to argc and argv for its whole life, so neither may be a plain
    // local.
    static int argc = 1;
    static char name[] = "velkan_desktop_tests";
    static char* argv[] = {name, nullptr};
    // Runs once, on the first call, so the environment is set before the host is built. The host
    // is never deleted: every test shares the one window, with whatever zoom, size or setting the
    // last test left on it.
    static DesktopHost* host = [] {
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        ::setenv("VELKAN_UI_LANG", "ja", 1);  // the captions the tests expect
        catchCloseSignals();                  // before the host, as the program does
        return new DesktopHost(argc, argv);
    }();
    return *host;
}

// Reads the variable that sharedHost() sets, so call that first: without it getenv may give null,
// from which no std::string can be made.
std::string configPath() {
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/velkan/window.ini";
}

// Searches depth first and returns the first match. An entry that opens a submenu is only
// descended into, so its own data is never compared, and separators are passed over.
QAction* findAction(const QList<QAction*>& actions, int identifier) {
    for (QAction* action : actions) {
        if (action->menu()) {
            if (QAction* found = findAction(action->menu()->actions(), identifier)) return found;
        } else if (!action->isSeparator() && action->data().toInt() == identifier) {
            return action;
        }
    }
    return nullptr;
}

// The next modal box or dialog, once it is open, is answered by `answer`.
void answerNextDialog(std::function<void(QWidget*)> answer) {
    // Call this before the step that opens the box, as that step does not return until the box is
    // closed. The timer fires inside the box's own event loop and polls every 20 ms. It stops
    // before answering, so one call answers one box. What the answer captures by reference must
    // live until then.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(box);
        }
    });
    timer->start(20);
}

// Each test gets a fresh game directory and Engine but the same window, so a test that changes the
// zoom, the size or full screen has to put it back.
class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The script must be on disk before the Engine is made on its directory; the window and
        // the first pass then follow in that order.
        dir.write("0.txt", "*define\nautomode\ngame\n*start\nend\n");
        engine = std::make_unique<Engine>(host, dir.path());
        createMainWindow(*engine);
        initialisationPass(*engine);
    }

    // Everything queued so far is handled, timer ticks included.
    void pumpAll() {
        // A fixed count, not a loop until the queue is empty, so that running timers cannot keep
        // it going. A test that queues more than 30 events needs a larger number.
        for (int i = 0; i < 30; ++i) pumpMessage(*engine);
    }

    // Looked up afresh at each call, so the helpers keep no pointer to an item; null when no item
    // has the identifier.
    QAction* action(int identifier) {
        return findAction(host.mainWindow().menuBar()->actions(), identifier);
    }

    // When the choice opens a box, this returns only after the box is answered, so
    // answerNextDialog() has to be called first. The assertion leaves just this helper: the
    // calling test goes on after a failure.
    void choose(int identifier) {
        QAction* item = action(identifier);
        ASSERT_NE(item, nullptr) << identifier;
        item->trigger();
        pumpAll();
    }

    // An item that does not exist counts as unchecked.
    bool checked(int identifier) {
        QAction* item = action(identifier);
        return item && item->isChecked();
    }

    // The position is in the central widget's pixels, not in game coordinates, and the event goes
    // straight to that widget, so no real pointer has to move.
    void moveTo(QPoint at) {
        QWidget* screen = host.mainWindow().centralWidget();
        QMouseEvent move(QEvent::MouseMove, at, screen->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(screen, &move);
        pumpAll();
    }

    // A press lists the left button among those held and the release lists none, as Qt reports the
    // buttons still down after the event.
    void clickAt(QPoint at) {
        QWidget* screen = host.mainWindow().centralWidget();
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, screen->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(screen, &event);
        }
        pumpAll();
    }

    // The central widget alone, without the menu bar's height.
    QSize pictureSize() { return host.mainWindow().centralWidget()->size(); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // engine goes before its directory, and the shared host outlives both.
    DesktopHost& host = sharedHost();
    GameDir dir;
    std::unique_ptr<Engine> engine;
};

TEST_F(DesktopWindow, MenuBarShowsTheCoresItemsAndCheckMarks) {
    QMenuBar* bar = host.mainWindow().menuBar();
    QStringList captions;
    for (QAction* entry : bar->actions()) {
        captions << entry->text();
        // Reachable at ×1, not hidden behind the bar's extension button.
        EXPECT_LE(bar->actionGeometry(entry).right(), 640) << entry->text().toStdString();
    }
    EXPECT_EQ(captions.join("|").toStdString(),
              "画面|フォント|表示形式|文字速度|ＷＡＶＥ|選択肢まで進む|オートモード|ＣＤーDA|"
              "バージョン情報|終了");
    // The state a new engine starts in. By the choices tested further down, this includes the
    // default font, page mode off, text speed 1, and both wave and CD sound on.
    for (int identifier : {40003, 40004, 40008, 40015, 40017, 40021})
        EXPECT_TRUE(checked(identifier)) << identifier;
    for (int identifier : {40002, 40007, 40014, 40016, 40018, 40022})
        EXPECT_FALSE(checked(identifier)) << identifier;
    EXPECT_EQ(pictureSize(), QSize(640, 480) * host.zoom());
}

TEST_F(DesktopWindow, WindowShowsTheProgramsIcon) {
    const QPixmap icon = host.mainWindow().windowIcon().pixmap(QSize(32, 32));
    ASSERT_FALSE(icon.isNull()) << "the SVG plug-in draws it";
    // The sky at the top is dark blue, not a generic picture's grey.
    const QColor sky = icon.toImage().pixelColor(16, 5);
    EXPECT_GT(sky.blue(), sky.red());
}

TEST_F(DesktopWindow, ChoicesMoveTheirCheckMarksAndSetTheGamesFlags) {
    // One menu choice, the marks expected after it and the engine state it must have set. Empty
    // lists mean that no mark is tested.
    struct Case {
        int choose;
        std::vector<int> checkedAfter, uncheckedAfter;
        std::function<bool(const Engine&)> state;
    };
    // The order carries meaning: each group of choices ends on the one in force at the start. Page
    // mode goes on with 40007 before 40008 turns it off, and the text speed runs 0, 2, 1, so every
    // choice with an alternative has something to change.
    const std::vector<Case> cases = {
        {40007, {40007}, {40008}, [](const Engine& e) { return e.input.pageMode; }},
        {40008, {40008}, {40007}, [](const Engine& e) { return !e.input.pageMode; }},
        {40014,
         {40014},
         {40015, 40016},
         [](const Engine& e) { return e.input.textSpeedChoice == 0; }},
        {40016,
         {40016},
         {40014, 40015},
         [](const Engine& e) { return e.input.textSpeedChoice == 2; }},
        {40015,
         {40015},
         {40014, 40016},
         [](const Engine& e) { return e.input.textSpeedChoice == 1; }},
        {40018, {40018}, {40017}, [](const Engine& e) { return !e.sound.waveEnabled; }},
        {40017, {40017}, {40018}, [](const Engine& e) { return e.sound.waveEnabled; }},
        {40022, {40022}, {40021}, [](const Engine& e) { return !e.sound.cdEnabled; }},
        {40021, {40021}, {40022}, [](const Engine& e) { return e.sound.cdEnabled; }},
        {40006, {}, {}, [](const Engine& e) { return e.input.skipMode; }},
        {40019, {}, {}, [](const Engine& e) { return e.input.autoMode; }},
        {40004,
         {40004},
         {},
         [](const Engine& e) { return e.shell.menuFontName == e.text.defaultFontFace; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choose);
        choose(c.choose);
        for (int identifier : c.checkedAfter) EXPECT_TRUE(checked(identifier)) << identifier;
        for (int identifier : c.uncheckedAfter) EXPECT_FALSE(checked(identifier)) << identifier;
        EXPECT_TRUE(c.state(*engine));
    }
    // Which fonts are listed depends on the machine, so the check is left out when there are none.
    if (!engine->shell.fontNames.empty()) {
        // A listed font's identifier is its index in fontNames, so 0 chooses the first one and
        // takes the mark from the default font.
        choose(0);
        EXPECT_TRUE(checked(0));
        EXPECT_FALSE(checked(kMenuDefaultFont));
        EXPECT_EQ(engine->shell.menuFontName, engine->shell.fontNames[0]);
    }
}

TEST_F(DesktopWindow, FullScreenScalesThePictureAndHidesTheMenuAwayFromTheTop) {
    QMainWindow& window = host.mainWindow();
    // Away from the corner, so that the last check can tell a restored position from a window
    // merely put at the origin.
    window.move(120, 90);
    QCoreApplication::processEvents();
    const QRect windowed = window.geometry();
    choose(kMenuFullScreen);
    EXPECT_TRUE(engine->shell.fullScreen);
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_TRUE(checked(kMenuFullScreen));
    EXPECT_FALSE(checked(kMenuWindow));
    QRect screen = window.screen()->geometry();
    EXPECT_EQ(window.geometry().size(), screen.size());

    // Far enough down the screen for the menu to hide.
    moveTo(QPoint(10, 300));
    EXPECT_TRUE(engine->shell.menuHidden);
    EXPECT_TRUE(window.menuBar()->isHidden());
    // Full screen has a second menu bar, a child of the picture's widget rather than part of the
    // window's layout. It can therefore show and hide without changing the room the picture has.
    QMenuBar* overBar = window.centralWidget()->findChild<QMenuBar*>();
    ASSERT_NE(overBar, nullptr);
    EXPECT_TRUE(overBar->isHidden());
    // The picture fills the screen with its aspect kept, centred between black bars.
    QRect picture = host.pictureRect();
    QSize area = window.centralWidget()->size();
    EXPECT_EQ(area, screen.size());
    // One side always fits exactly. On a 1920x1080 screen the picture would be 1440x1080, as 1080
    // * 4 / 3 = 1440, with 240 pixels of black on its left and right.
    EXPECT_NEAR(double(picture.width()) / picture.height(), 640.0 / 480.0, 0.01);
    EXPECT_TRUE(picture.width() == area.width() || picture.height() == area.height());
    // QRect::right() is the last column inside the rectangle, hence the extra 1: with 1920 across
    // and a picture from 240 to 1679, 1920 - 1679 - 1 = 240. The tolerance of 1 allows for an odd
    // remainder.
    EXPECT_NEAR(picture.left(), area.width() - picture.right() - 1, 1);
    EXPECT_NEAR(picture.top(), area.height() - picture.bottom() - 1, 1);

    // A click lands at the game coordinates of the picture under it.
    clickAt(picture.topLeft() + QPoint(picture.width() / 2, picture.height() / 4));
    // Half of 640 and a quarter of 480, whatever the scale; a pixel either way is rounding.
    EXPECT_NEAR(engine->input.clickX, 320, 1);
    EXPECT_NEAR(engine->input.clickY, 120, 1);

    // Measured from the picture's top edge, which is lower than the screen's when there is a black
    // bar above it.
    moveTo(QPoint(10, picture.top() + 2));
    EXPECT_FALSE(engine->shell.menuHidden);
    // The bar lies over the picture, which stays where it was.
    EXPECT_FALSE(overBar->isHidden());
    EXPECT_EQ(overBar->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(host.pictureRect(), picture);
    EXPECT_EQ(window.centralWidget()->size(), area);

    // Also needed by the tests that follow, as they share this window and expect it out of full
    // screen.
    choose(kMenuWindow);
    EXPECT_FALSE(engine->shell.fullScreen);
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_TRUE(checked(kMenuWindow));
    EXPECT_FALSE(window.menuBar()->isHidden());
    EXPECT_TRUE(overBar->isHidden());
    EXPECT_EQ(pictureSize(), QSize(640, 480) * host.zoom());
    EXPECT_EQ(window.geometry(), windowed) << "back where it stood";
}

// A window manager's resize or maximise scales the picture, its shape kept,
// between black bars.
TEST_F(DesktopWindow, AResizedWindowScalesItsPicture) {
    QMainWindow& window = host.mainWindow();
    // Kept to be restored at the end, since the next test gets the same window.
    const QSize before = window.size();
    // The width is the limit here: 1100 pixels across give a picture 825 high, so the black bars
    // come above and below.
    window.resize(1100, 1000);
    QCoreApplication::processEvents();
    QSize area = window.centralWidget()->size();
    QRect picture = host.pictureRect();
    EXPECT_GT(area.width(), 640);
    EXPECT_EQ(picture.width(), area.width());
    EXPECT_NEAR(double(picture.width()) / picture.height(), 640.0 / 480.0, 0.01);
    EXPECT_NEAR(picture.top(), area.height() - picture.bottom() - 1, 1);

    // A little more than twice the picture shows it at exactly twice, framed.
    const int menuHeight = window.height() - area.height();
    // The menu bar's height is added because resize() sets the whole window. That leaves an area
    // of 1320x990, which a plain fit would fill at 2.0625 times. The picture must stay at 1280x960
    // instead, with 20 pixels free at each side and 15 above and below.
    window.resize(640 * 2 + 40, 480 * 2 + 30 + menuHeight);
    QCoreApplication::processEvents();
    area = window.centralWidget()->size();
    EXPECT_EQ(
        host.pictureRect(),
        QRect(QPoint((area.width() - 1280) / 2, (area.height() - 960) / 2), QSize(1280, 960)));
    window.resize(before);
    QCoreApplication::processEvents();
}

TEST_F(DesktopWindow, ZoomEnlargesTheWindowAndIsRemembered) {
    // Ends on 1, the size the other tests count on.
    for (int zoom : {2, 3, 1}) {
        SCOPED_TRACE(zoom);
        host.setZoom(zoom);
        QCoreApplication::processEvents();
        EXPECT_EQ(pictureSize(), QSize(640 * zoom, 480 * zoom));
        EXPECT_EQ(host.pictureRect(), QRect(0, 0, 640 * zoom, 480 * zoom));
        // Read while the program is still running, so the zoom has to be written when it changes
        // and not at exit.
        std::ifstream saved(configPath());
        std::string text((std::istreambuf_iterator<char>(saved)), {});
        EXPECT_NE(text.find("zoom=" + std::to_string(zoom)), std::string::npos) << text;
    }
    host.setZoom(2);
    // The odd pixel must round down: 201 / 2 gives 100 and 101 / 2 gives 50.
    clickAt(QPoint(2 * 100 + 1, 2 * 50 + 1));
    EXPECT_EQ(engine->input.clickX, 100);
    EXPECT_EQ(engine->input.clickY, 50);
    // Puts back both the window and the remembered value.
    host.setZoom(1);
}

// Tab stays the game's, not Qt's way between widgets; a wheel turned by
// less than a notch waits for the rest of it.
TEST_F(DesktopWindow, TabShiftTabAndTheWheelReachTheGame) {
    QWidget* screen = host.mainWindow().centralWidget();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    // Qt reports Shift+Tab as a key of its own, Key_Backtab.
    QKeyEvent backTab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::sendEvent(screen, &tab);
    QCoreApplication::sendEvent(screen, &backTab);
    // Qt counts the wheel in eighths of a degree, 120 to a notch. The first 60 gives no event, the
    // second completes a notch and gives 1, and -240 gives a single event of -2.
    for (int eighths : {60, 60, -240}) {
        QWheelEvent wheel(QPointF(10, 10), screen->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, eighths), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(screen, &wheel);
    }
    std::vector<std::pair<EventKind, int>> events;
    for (int i = 0; i < 30; ++i) {
        // Taken from the host directly, as pumpMessage() would hand the events to the engine and
        // leave nothing to compare. Timer ticks may fall anywhere in between, so they are dropped.
        std::optional<HostEvent> event = host.pumpOne();
        if (event && event->kind != EventKind::TimerTick)
            events.emplace_back(event->kind, event->code);
    }
    EXPECT_EQ(events,
              (std::vector<std::pair<EventKind, int>>{{EventKind::KeyDown, int(Key::Tab)},
                                                      {EventKind::KeyDown, int(Key::BackTab)},
                                                      {EventKind::Wheel, 1},
                                                      {EventKind::Wheel, -2}}));
}

TEST_F(DesktopWindow, ThePointerCanBePutOnAPlaceOfThePicture) {
    // The place is given and read back in game coordinates, so the two conversions must undo each
    // other exactly.
    host.movePointer(PointerPosition{123, 45});
    const PointerPosition at = host.pointerPosition();
    EXPECT_EQ(at.x, 123);
    EXPECT_EQ(at.y, 45);
}

TEST_F(DesktopWindow, VersionBoxAndCdDriveDialogOpenAndClose) {
    QString versionText;
    // Set up first, because choose() does not return while the box is open. The text is copied out
    // here, as the box may be gone afterwards.
    answerNextDialog([&](QWidget* box) {
        versionText = static_cast<QMessageBox*>(box)->text();
        EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(box->windowTitle()))
            << "the title is not cut short";
        static_cast<QMessageBox*>(box)->accept();
    });
    choose(kMenuVersion);
    EXPECT_EQ(versionText.toStdString(), "velkan\nVersion " VELKAN_VERSION);

    // A value other than the default's, so that picking the first entry visibly changes it to the
    // empty string.
    engine->shell.cdDrive = "/dev/none";
    int entries = 0;
    answerNextDialog([&](QWidget* dialog) {
        auto* list = dialog->findChild<QComboBox*>();
        entries = list->count();
        EXPECT_EQ(list->itemText(0).toStdString(), "デフォルト");
        list->setCurrentIndex(0);
        static_cast<QDialog*>(dialog)->accept();
    });
    choose(kMenuCdDrive);
    // The default entry is there even on a machine with no drive, so no more than one can be
    // expected.
    EXPECT_GE(entries, 1);
    EXPECT_EQ(engine->shell.cdDrive, "");
}

TEST_F(DesktopWindow, ExitAsksAndEndsOnlyOnYes) {
    // Each use answers one box, so it is called again before every exit.
    auto answerWith = [&](QMessageBox::StandardButton button) {
        answerNextDialog([button](QWidget* box) {
            auto* question = static_cast<QMessageBox*>(box);
            EXPECT_EQ(question->button(QMessageBox::Yes)->text().toStdString(), "はい");
            EXPECT_EQ(question->button(QMessageBox::No)->text().toStdString(), "いいえ");
            question->button(button)->click();
        });
    };
    answerWith(QMessageBox::No);
    choose(kMenuExit);
    EXPECT_TRUE(engine->shell.timer1Running) << "timer 1 runs again after No";

    // Turned on so that the check after Yes can see it cleared.
    engine->input.autoMode = true;
    answerWith(QMessageBox::Yes);
    // Not choose(), which pumps as well: the program's end is thrown out of the pump, and only the
    // pumping stands inside EXPECT_THROW.
    action(kMenuExit)->trigger();
    EXPECT_THROW(pumpAll(), ProgramEnd);
    EXPECT_FALSE(engine->input.autoMode);
    EXPECT_FALSE(engine->shell.timer1Running);
}

// Closing the input dialog's window is closing the game's: the quit box asks
// at once, and after No the dialog opens again.
TEST_F(DesktopWindow, ClosingAnInputDialogAsksWhetherToQuit) {
    std::vector<std::string> seen;
    // Used strictly in this order, one for each dialog: close the input, refuse to quit, then fill
    // in the input that opens again.
    std::function<void(QWidget*)> answers[] = {
        [&](QWidget* dialog) {
            seen.push_back("dialog");
            dialog->close();
            EXPECT_FALSE(dialog->isVisible());
        },
        [&](QWidget* box) {
            // The cast gives null for anything but a message box, so this also proves that the
            // quit question came and not the input dialog again.
            auto* question = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(question, nullptr);
            seen.push_back(question->text().toStdString());
            question->button(QMessageBox::No)->click();
        },
        [&](QWidget* dialog) {
            seen.push_back("dialog again");
            auto* box = dynamic_cast<InputDialogBox*>(dialog);
            ASSERT_NE(box, nullptr);
            box->edit()->setText("Taro");
            box->confirmButton()->click();
        },
    };
    size_t next = 0;
    // One timer for all three dialogs, since answerNextDialog() stops after its first box. It
    // fires inside whichever dialog's event loop is running.
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] {
        // Marked, as a dialog opened again may stand where the last one stood.
        QWidget* open = QApplication::activeModalWidget();
        // Does nothing while no dialog is open, while an answered one is still closing, or once
        // the three answers are used up.
        if (!open || open->property("answered").toBool() || next == std::size(answers)) return;
        open->setProperty("answered", true);
        // The index moves on before the answer runs, so no answer can be given twice.
        answers[next++](open);
    });
    turns.start(20);
    // Returns only when the input is confirmed, so all three answers have been given by the next
    // line.
    runCommand(*engine, "inputstr", "$5,\"Your name?\",10,0");
    turns.stop();
    EXPECT_EQ(engine->vars.strings[5], "Taro");
    EXPECT_EQ(seen, (std::vector<std::string>{"dialog", "終了しますか？", "dialog again"}));
    EXPECT_TRUE(host.mainWindow().isVisible());
}

// A yes/no box's buttons speak its message's language, whatever the player's.
TEST_F(DesktopWindow, YesNoButtonsSpeakTheMessagesLanguage) {
    // The interface language is Japanese for the whole process, so the English buttons can only
    // come from the message. The Japanese texts are passed in Shift-JIS, in which the English
    // letters are the same bytes as in UTF-8.
    const struct {
        std::string title;
        std::string text;
        const char* yes;
        const char* no;
    } cases[] = {
        {utf8ToSjis("終了確認"), utf8ToSjis("終了しますか？"), "はい", "いいえ"},
        {"Quit", "Really quit?", "Yes", "No"},
    };
    for (const auto& c : cases) {
        std::string yes, no;
        answerNextDialog([&](QWidget* box) {
            auto* question = static_cast<QMessageBox*>(box);
            yes = question->button(QMessageBox::Yes)->text().toStdString();
            no = question->button(QMessageBox::No)->text().toStdString();
            question->button(QMessageBox::No)->click();
        });
        EXPECT_FALSE(host.askYesNo(c.title, c.text));
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(no, c.no);
    }
}

TEST_F(DesktopWindow, ConsentBoxNamesTheProgramAndItsAnswerIsRemembered) {
    const struct {
        QMessageBox::StandardButton button;
        bool granted;
        const char* kept;
    } answers[] = {{QMessageBox::No, false, "program tool.sh=no"},
                   {QMessageBox::Yes, true, "program tool.sh=yes"}};
    for (const auto& answer : answers) {
        // Forgets the last round's answer, which would otherwise stand and keep the box from
        // opening. A file that is not there is no error.
        std::filesystem::remove(std::string(std::getenv("XDG_CONFIG_HOME")) +
                                "/velkan/consent.ini");
        QString question;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        answerNextDialog([&](QWidget* box) {
            auto* message = static_cast<QMessageBox*>(box);
            question = message->text();
            // Read before the click, while the box still exists. No has to be the default, so that
            // a stray Enter grants nothing.
            defaultButton = message->standardButton(message->defaultButton());
            message->button(answer.button)->click();
        });
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(
            obtainConsent(host, engine->gameDir, ConsentKind::Program, "tool.sh", {"--one", "two"}),
            answer.granted);
        ::testing::internal::GetCapturedStderr();
        // The box must show the arguments as well as the name, each in its own quotes.
        EXPECT_NE(question.indexOf("\"tool.sh\" \"--one\" \"two\""), -1) << question.toStdString();
        EXPECT_EQ(defaultButton, QMessageBox::No);
        std::ifstream kept(std::string(std::getenv("XDG_CONFIG_HOME")) + "/velkan/consent.ini");
        std::string text((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_NE(text.find(answer.kept), std::string::npos) << text;
        // Asked no more; a box that opened all the same is closed with No.
        bool askedAgain = false;
        // Without this timer an unexpected box would block the test for good instead of failing
        // it.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                askedAgain = true;
                box->button(QMessageBox::No)->click();
            }
        });
        guard.start(20);
        ::testing::internal::CaptureStderr();
        // Asked without the arguments this time, and the answer still holds: it is kept under the
        // kind and the program's name alone.
        EXPECT_EQ(obtainConsent(host, engine->gameDir, ConsentKind::Program, "tool.sh"),
                  answer.granted);
        ::testing::internal::GetCapturedStderr();
        guard.stop();
        EXPECT_FALSE(askedAgain);
    }
}

// Reads the file anew at each call, so it shows what is on disk at that moment; a missing file
// gives an empty string.
std::string savedSettings() {
    std::ifstream saved(configPath());
    return std::string((std::istreambuf_iterator<char>(saved)), {});
}

// Typed on the window's keyboard, V goes to the game, which switches
// self-voicing; the choice outlives the run.
TEST_F(DesktopWindow, TheKeyVSwitchesSelfVoicingAndTheChoiceIsRemembered) {
    QWidget* screen = host.mainWindow().centralWidget();
    // Ends with self-voicing off, so the shared host and its saved settings do not carry it into
    // later tests.
    for (bool on : {true, false}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::NoModifier, "v");
        QCoreApplication::sendEvent(screen, &press);
        pumpAll();
        EXPECT_EQ(host.selfVoicing().on(), on);
        EXPECT_NE(savedSettings().find(std::string("selfVoicing=") + (on ? "true" : "false")),
                  std::string::npos)
            << savedSettings();
    }
}

#ifdef VELKAN_HAVE_SPEECH
// A real engine that needs no daemon: the utterance reaches it and ends,
// spoken on a sound device or refused for want of one, but never hangs.
TEST(DesktopSpeech, FliteSpeaksAnUtteranceToItsEnd) {
    // Called only for the QApplication it creates, which the speech engine's events need.
    sharedHost();
    QtSpeech voice("flite");
    voice.say("velkan reads the story aloud");
    ASSERT_NE(voice.engine(), nullptr);
    EXPECT_EQ(voice.engine()->engine(), "flite");
    QElapsedTimer waited;
    waited.start();
    // The state changes through events, so they have to be processed while waiting. After 30
    // seconds the loop gives up, and the state check below fails if it is still speaking.
    while (voice.engine()->state() == QTextToSpeech::Speaking && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QTextToSpeech::State state = voice.engine()->state();
    // A machine without sound ends in a playback error, which is accepted; an error of another
    // kind is not.
    EXPECT_TRUE(state == QTextToSpeech::Ready ||
                voice.engine()->errorReason() == QTextToSpeech::ErrorReason::Playback)
        << voice.engine()->errorString().toStdString();
    voice.stop();
}
#endif

#ifdef VELKAN_HAVE_GAMEPAD
// The next press the window queues, or none within a few seconds.
std::optional<PadButton> nextPadPress(DesktopHost& host) {
    constexpr int kPatienceMs = 5000;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kPatienceMs) {
        // The argument is a moment on the host's clock, not a span: this wakes after some 20 ms at
        // the latest, so the time limit is looked at regularly.
        host.waitForEvent(host.clock().nowMs() + 20);
        // Drops events of other kinds on the way and returns at the first pad press, leaving what
        // is behind it in the queue.
        while (auto event = host.pumpOne()) {
            if (event->kind == EventKind::PadButton) return PadButton(event->code);
        }
    }
    return std::nullopt;
}

// A held direction presses at once, again after a pause, then steadily, as
// a held key repeats; letting go of another direction changes nothing.
TEST(DesktopGamepad, AHeldDirectionRepeatsAsAKeyDoes) {
    HeldDirection held;
    EXPECT_TRUE(held.hold(PadButton::Down, 1000));
    // Holding on must not restart the pause either: the first repeat is still due at 1400, counted
    // from 1000 and not from 1010.
    EXPECT_FALSE(held.hold(PadButton::Down, 1010)) << "still held: no new press";
    // The first repeat comes 400 after the press and the following ones 80 apart: 1400, 1480,
    // 1560. A time just short of each gives nothing.
    EXPECT_EQ(held.repeatDue(1399), std::nullopt);
    EXPECT_EQ(held.repeatDue(1400), PadButton::Down);
    EXPECT_EQ(held.repeatDue(1479), std::nullopt);
    EXPECT_EQ(held.repeatDue(1480), PadButton::Down);
    held.release(PadButton::Up);
    EXPECT_EQ(held.repeatDue(1560), PadButton::Down);
    EXPECT_TRUE(held.hold(PadButton::Left, 1570)) << "a new direction presses at once";
    // The new direction has a pause of its own from 1570, so nothing is due 30 later.
    EXPECT_EQ(held.repeatDue(1600), std::nullopt);
    held.release(PadButton::Left);
    EXPECT_EQ(held.repeatDue(5000), std::nullopt);
}

// A controller plugged in while the window is open, through SDL's virtual
// joystick: each control pressed and let go gives one press of its button.
TEST(DesktopGamepad, EachControlReachesTheQueueAsItsPadButton) {
    DesktopHost& host = sharedHost();
    // Gives a device index, or a negative number on failure.
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // The index can shift as devices come and go; the instance number stays with this pad.
    const SDL_JoystickID instance = SDL_JoystickInstanceID(pad);
    QElapsedTimer waited;
    waited.start();
    // SDL finds only controllers that are already open. The test opened its pad merely as a
    // joystick, so a result means that the window has noticed the pad and opened it itself.
    while (!SDL_GameControllerFromInstanceID(instance) && waited.elapsed() < 5000)
        host.waitForEvent(host.clock().nowMs() + 20);
    ASSERT_NE(SDL_GameControllerFromInstanceID(instance), nullptr) << "the window opens it";

    constexpr int16_t kFar = 32000;
    struct Case {
        const char* what;
        bool axis;
        int index;
        // The values that count as pressed and let go: 1 and 0 for a button. A stick rests at 0,
        // but a trigger's raw axis rests at its lowest value, INT16_MIN. On a stick, negative is
        // left and positive is down.
        int16_t pressed;
        int16_t released;
        PadButton expected;
    };
    const std::vector<Case> cases = {
        {"A", false, SDL_CONTROLLER_BUTTON_A, 1, 0, PadButton::A},
        {"B", false, SDL_CONTROLLER_BUTTON_B, 1, 0, PadButton::B},
        {"Back", false, SDL_CONTROLLER_BUTTON_BACK, 1, 0, PadButton::Back},
        {"Start", false, SDL_CONTROLLER_BUTTON_START, 1, 0, PadButton::Start},
        {"LB", false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1, 0, PadButton::LB},
        {"D-pad down", false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1, 0, PadButton::Down},
        {"stick left", true, SDL_CONTROLLER_AXIS_LEFTX, -kFar, 0, PadButton::Left},
        {"stick down", true, SDL_CONTROLLER_AXIS_LEFTY, kFar, 0, PadButton::Down},
        {"right trigger", true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFar, INT16_MIN, PadButton::RT},
        {"left trigger", true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, kFar, INT16_MIN, PadButton::LT},
    };
    auto set = [&](const Case& c, int16_t value) {
        if (c.axis) {
            SDL_JoystickSetVirtualAxis(pad, c.index, value);
        } else {
            SDL_JoystickSetVirtualButton(pad, c.index, uint8_t(value));
        }
    };
    for (const Case& c : cases) {
        set(c, c.pressed);
        // Read before the control is let go, so the press itself must queue the button.
        EXPECT_EQ(nextPadPress(host), c.expected) << c.what;
        set(c, c.released);
        // A slow machine may have held it long enough to repeat.
        host.waitForEvent(host.clock().nowMs() + 100);
        // Empties the queue, so that a late repeat is not taken for the next control's press.
        while (host.pumpOne()) {
        }
    }
    // The test's own handle is closed before the device behind it is taken away.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
}
#endif

// The second copy's box waits for the player, or for a close signal; either
// way the copy fails.
TEST(DesktopInstance, OnlyOneCopyHoldsTheLock) {
    // A private runtime directory, so that a copy running on the same machine cannot hold the
    // lock. The variable must be set before the lock is first asked for.
    GameDir runtime, game;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    DesktopHost& host = sharedHost();
    EXPECT_TRUE(host.holdSingleInstance());
    EXPECT_TRUE(std::filesystem::exists(runtime.path() + "/DaruzAdez2"));
    // Both calls come from this one process, so the lock has to refuse even its own holder.
    EXPECT_FALSE(host.holdSingleInstance()) << "a second copy finds it taken";

    game.write("0.txt", "*define\ngame\n*start\nend\n");
    // The lock taken above is still held, so this run is the second copy and gets the box instead
    // of the game.
    Engine engine(host, game.path());
    QString shown;
    // No button is pressed: the signal alone must close the box. It can, as sharedHost() has
    // called catchCloseSignals(); by default SIGTERM would end the test process. The text is
    // copied before the signal is raised.
    answerNextDialog([&](QWidget* box) {
        shown = static_cast<QMessageBox*>(box)->text();
        ::raise(SIGTERM);
    });
    EXPECT_EQ(runProgram(engine), 1);
    EXPECT_EQ(shown.toStdString(), "同時に二つ実行しないでください");
}

}  // namespace
}  // namespace velkan::test
