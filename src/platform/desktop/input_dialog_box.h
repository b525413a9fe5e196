#pragma once
#include <QDialog>
#include <string>

#include "platform/dialogs.h"
#include "platform/ui_texts.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkan {

// The line-input dialog: a prompt, an edit field that takes the system's
// input method, and a confirm button. It stays open until the request's
// check takes the answer; Escape gives the default text when there is one.
// Its button speaks the prompt's language, or the player's for a prompt of
// neither.
class InputDialogBox : public QDialog {
public:
    InputDialogBox(const InputDialogRequest& request, UiLanguage player, QWidget* owner);

    // What exec gives when the player closed the dialog's window: the game's
    // window is closed with it, which the core confirms.
    static constexpr int kClosed = 2;

    // Shift-JIS, as the check saw it.
    const std::string& answer() const { return answer_; }
    QLineEdit* edit() const { return edit_; }
    QPushButton* confirmButton() const { return confirm_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void confirm();
    void applySize(const DialogSize& size);

    const InputDialogRequest& request_;
    QLabel* prompt_;
    QLineEdit* edit_;
    QPushButton* confirm_;
    std::string answer_;
};

}  // namespace velkan
