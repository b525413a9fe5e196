#pragma once
#include <QDialog>
#include <optional>

#include "platform/dialogs.h"
#include "platform/ui_texts.h"

class QListWidget;

namespace velkan {

// The save and load dialog: the slots in a list, the save or load button
// and a cancel button in the caption's language (the player's for a caption
// of neither).
class SlotDialogBox : public QDialog {
public:
    SlotDialogBox(const SlotDialogRequest& request, UiLanguage player, QWidget* owner);
    std::optional<int> chosen() const { return chosen_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose();

    const SlotDialogRequest& request_;
    QListWidget* list_;
    std::optional<int> chosen_;
};

}  // namespace velkan
