#pragma once
#include <QDialog>
#include <optional>

#include "platform/dialogs.h"

class QListWidget;

namespace velkan {

// The save and load dialog: the slots in a list, the save or load button
// and a cancel button.
class SlotDialogBox : public QDialog {
public:
    SlotDialogBox(const SlotDialogRequest& request, QWidget* owner);
    std::optional<int> chosen() const { return chosen_; }

private:
    void choose();

    const SlotDialogRequest& request_;
    QListWidget* list_;
    std::optional<int> chosen_;
};

}  // namespace velkan
