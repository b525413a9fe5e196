#include "platform/desktop/input_dialog_box.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "base/encoding.h"
#include "platform/desktop/dialog_units.h"

namespace velkan {
namespace {

constexpr size_t kMaxAnswerBytes = 255;  // the field is read into 256 bytes with its NUL
constexpr int kPointsPerInch = 72;
constexpr int kButtonMarginPoints = 20;

QString fromSjis(std::string_view text) {
    return QString::fromStdString(sjisToUtf8(text));
}

// A longer text is cut at a character boundary.
std::string readAnswer(const QString& text) {
    std::string sjis = utf8ToSjis(text.toStdString());
    if (sjis.size() <= kMaxAnswerBytes) return sjis;
    size_t end = 0;
    while (end < sjis.size()) {
        size_t next = end + (isSjisLeadByte(uint8_t(sjis[end])) ? 2 : 1);
        if (next > kMaxAnswerBytes) break;
        end = next;
    }
    return sjis.substr(0, end);
}

}  // namespace

InputDialogBox::InputDialogBox(const InputDialogRequest& request, UiLanguage player, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      request_(request) {
    setModal(true);
    setFont(dialogFont());
    setWindowTitle(fromSjis(request.caption));
    const DialogUnits units(font());
    prompt_ = new QLabel(fromSjis(request.prompt), this);
    prompt_->setGeometry(units.rect(7, 7, 213, 13));
    edit_ = new QLineEdit(fromSjis(request.defaultText), this);
    edit_->setGeometry(units.rect(7, 26, 153, 17));
    confirm_ = new QPushButton(
        fromSjis(uiText(UiText::Confirm, languageOfText(request.prompt, player))), this);
    confirm_->setGeometry(units.rect(180, 25, 40, 20));
    confirm_->setDefault(true);
    setFixedSize(units.size(227, 53));
    if (request.size) applySize(*request.size);
    connect(confirm_, &QPushButton::clicked, this, &InputDialogBox::confirm);
    edit_->setFocus();
}

// Sizes in points, made pixels at the screen's resolution; the button keeps
// its width and moves to the dialog's new right edge, level with the field.
void InputDialogBox::applySize(const DialogSize& size) {
    const int dx = logicalDpiX();
    const int dy = logicalDpiY();
    auto points = [](int32_t value, int dpi) { return int(int64_t(value) * dpi / kPointsPerInch); };
    const int width = points(size.dialogWidth, dx);
    setFixedSize(width, points(size.dialogHeight, dy));
    edit_->resize(points(size.editWidth, dx), points(size.editHeight, dy));
    const int w = confirm_->width();
    confirm_->setGeometry(width - w - points(kButtonMarginPoints, dx) - 1, edit_->y(), w + 1,
                          edit_->height());
}

void InputDialogBox::confirm() {
    std::string text = readAnswer(edit_->text());
    if (auto refusal = request_.check(text)) {
        QMessageBox::warning(this, fromSjis(refusal->title), fromSjis(refusal->message));
        return;
    }
    answer_ = std::move(text);
    accept();
}

// The window's close button is no Escape: the player wants to leave.
void InputDialogBox::closeEvent(QCloseEvent* event) {
    event->ignore();
    done(kClosed);
}

// Escape: the default text, unchecked, when there is one; otherwise the
// dialog stays.
void InputDialogBox::reject() {
    if (request_.defaultText.empty()) return;
    answer_ = request_.defaultText;
    accept();
}

}  // namespace velkan
