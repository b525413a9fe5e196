#pragma once
#include <QDialog>
#include <string>

#include "platform/dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkan {

// The line-input dialog: a prompt, an edit field that takes the system's
// input method, and a confirm button. It stays open until the request's
// check takes the answer; Escape gives the default text when there is one.
class InputDialogBox : public QDialog {
public:
    InputDialogBox(const InputDialogRequest& request, QWidget* owner);

    // Shift-JIS, as the check saw it.
    const std::string& answer() const { return answer_; }
    QLineEdit* edit() const { return edit_; }
    QPushButton* confirmButton() const { return confirm_; }

    void reject() override;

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
