// The desktop's input dialog on Qt's offscreen platform: text reaches it
// through the input method as Japanese is typed, its checks keep it open,
// Escape gives the default text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>

#include "base/encoding.h"
#include "platform/desktop/input_dialog_box.h"

namespace velkan::test {
namespace {

// Qt's offscreen platform, set here rather than by the test runner, whose
// environment holds only one variable a test.
const bool kOffscreen = ::setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;

// Qt allows one application object per process, and it holds references to argc and argv for its
// whole life, so all of them are statics made on the first call. Each test calls this first,
// because a widget cannot be built before the application exists.
QApplication& application() {
    static int argc = 1;
    static char name[] = "velkan_desktop_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// As an input method sends it: the reading while it is composed, then the
// converted text committed.
void compose(QWidget* field, const QString& reading, const QString& converted) {
    QInputMethodEvent composing(reading, {});
    QCoreApplication::sendEvent(field, &composing);
    // This event carries no composing text, so it ends the composition: the field must then hold
    // the converted text alone, not the reading beside it.
    QInputMethodEvent committed;
    committed.setCommitString(converted);
    QCoreApplication::sendEvent(field, &committed);
}

InputDialogRequest request(const std::string& defaultText = "") {
    InputDialogRequest r;
    r.caption = utf8ToSjis("文字列入力");
    r.prompt = utf8ToSjis("名前は？");
    r.defaultText = utf8ToSjis(defaultText);
    // Only an empty answer is refused; nullopt lets the answer through.
    r.check = [](std::string_view answer) -> std::optional<Refusal> {
        if (answer.empty())
            return Refusal{utf8ToSjis("文字列入力"), utf8ToSjis("文字列を入力してください。")};
        return std::nullopt;
    };
    return r;
}

TEST(InputDialogBox, TakesTextComposedThroughTheInputMethod) {
    application();
    InputDialogRequest asked = request();
    InputDialogBox box(asked, UiLanguage::Japanese, nullptr);
    box.show();
    compose(box.edit(), QString::fromUtf8("にほんご"), QString::fromUtf8("日本語"));
    EXPECT_EQ(box.edit()->text(), QString::fromUtf8("日本語"));
    box.confirmButton()->click();
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.answer(), utf8ToSjis("日本語"));
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("文字列入力"));
}

TEST(InputDialogBox, ARefusedAnswerShowsItsMessageAndKeepsTheDialog) {
    application();
    InputDialogRequest asked = request();
    InputDialogBox box(asked, UiLanguage::Japanese, nullptr);
    box.show();
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!message) return;
        shown = message->text();
        message->accept();
    });
    box.confirmButton()->click();
    EXPECT_EQ(shown, QString::fromUtf8("文字列を入力してください。"));
    EXPECT_NE(box.result(), QDialog::Accepted);
    EXPECT_TRUE(box.isVisible());
}

TEST(InputDialogBox, EscapeGivesTheDefaultTextOrNothing) {
    application();
    InputDialogRequest withDefault = request("既定");
    InputDialogBox box(withDefault, UiLanguage::Japanese, nullptr);
    box.show();
    box.edit()->setText(QString::fromUtf8("書きかけ"));
    box.reject();
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.answer(), utf8ToSjis("既定"));

    InputDialogRequest withoutDefault = request();
    InputDialogBox stays(withoutDefault, UiLanguage::Japanese, nullptr);
    stays.show();
    stays.reject();
    EXPECT_TRUE(stays.isVisible());
}

// The button speaks the prompt's language; a prompt of no language leaves
// it to the player's.
TEST(InputDialogBox, ButtonSpeaksThePromptsLanguage) {
    application();
    struct Case {
        const char* prompt;
        UiLanguage player;
        const char* button;
    };
    const Case cases[] = {
        {"名前は？", UiLanguage::English, "決定"},
        {"Your name?", UiLanguage::Japanese, "OK"},
        {"", UiLanguage::Japanese, "決定"},
        {"", UiLanguage::English, "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        InputDialogRequest asked = request();
        asked.prompt = utf8ToSjis(c.prompt);
        InputDialogBox box(asked, c.player, nullptr);
        EXPECT_EQ(box.confirmButton()->text().toStdString(), c.button);
    }
}

// Sizes in points become pixels at the screen's resolution; the button
// keeps to the right edge, level with the field.
TEST(InputDialogBox, GivenSizesArePoints) {
    application();
    InputDialogRequest asked = request();
    asked.size = DialogSize{216, 72, 144, 36};
    InputDialogBox box(asked, UiLanguage::Japanese, nullptr);
    const int dx = box.logicalDpiX();
    const int dy = box.logicalDpiY();
    EXPECT_EQ(box.width(), 216 * dx / 72);
    EXPECT_EQ(box.height(), 72 * dy / 72);
    EXPECT_EQ(box.edit()->width(), 144 * dx / 72);
    EXPECT_EQ(box.confirmButton()->y(), box.edit()->y());
    EXPECT_EQ(box.confirmButton()->height(), box.edit()->height());
    EXPECT_EQ(box.confirmButton()->geometry().right() + 1, box.width() - 20 * dx / 72);
}

}  // namespace
}  // namespace velkan::test
