/*
 * Builds a modal list dialog from a request whose texts are Shift-JIS, and records which row the
 * player took. The constructor fills the list and wires the OK button and a double click to
 * choose(), which sets chosen_ before accepting. Cancel rejects and leaves chosen_ empty. The
 * request is held by reference, so it must outlive the dialog.
 */
#include "platform/desktop/slot_dialog_box.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/encoding.h"
#include "platform/desktop/dialog_units.h"

namespace velkan {
namespace {

constexpr int kPlacedMs = 50;

}  // namespace

SlotDialogBox::SlotDialogBox(const SlotDialogRequest& request, UiLanguage player, QWidget* owner)
    : QDialog(owner), request_(request) {
    setModal(true);
    setFont(dialogFont());
    setWindowTitle(QString::fromStdString(sjisToUtf8(request.caption)));
    list_ = new QListWidget(this);
    for (size_t i = 0; i < request.lines.size(); ++i) {
        auto* item =
            new QListWidgetItem(QString::fromStdString(sjisToUtf8(request.lines[i])), list_);
        // A disabled item stays visible, but the player cannot select it; choosable needs an entry
        // for each line.
        if (!request.choosable[i]) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    auto* ok = new QPushButton(QString::fromStdString(sjisToUtf8(request.okText)), this);
    const UiLanguage language = languageOfText(request.caption, player);
    auto* cancel =
        new QPushButton(QString::fromStdString(sjisToUtf8(uiText(UiText::Cancel, language))), this);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &SlotDialogBox::choose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &SlotDialogBox::choose);
}

// The row under the pointer as the dialog opens is lit at once, as the
// player looks there, once the dialog stands where the window system put it.
void SlotDialogBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Passing the dialog as context drops the pending call if the dialog is destroyed before the
    // 50 ms are up.
    QTimer::singleShot(kPlacedMs, this, [this] {
        const QModelIndex row = list_->indexAt(list_->viewport()->mapFromGlobal(QCursor::pos()));
        if (row.isValid() && request_.choosable[size_t(row.row())]) list_->setCurrentIndex(row);
    });
}

void SlotDialogBox::choose() {
    const int row = list_->currentRow();
    // currentRow() is -1 while no row is current; then, or on a row that cannot be chosen, the
    // dialog stays open.
    if (row < 0 || !request_.choosable[size_t(row)]) return;
    chosen_ = row;
    accept();
}

}  // namespace velkan
