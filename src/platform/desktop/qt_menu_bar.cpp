#include "platform/desktop/qt_menu_bar.h"

#include <QAction>
#include <QMenu>

#include "base/encoding.h"

namespace velkan {
namespace {

QString caption(const MenuEntry& entry) {
    return QString::fromStdString(sjisToUtf8(entry.caption));
}

QAction* commandAction(QObject* parent, const MenuEntry& entry, std::deque<HostEvent>& queue) {
    auto* action = new QAction(caption(entry), parent);
    action->setData(entry.identifier);
    // Only a checked entry is checkable, which lets the click handler read isCheckable() as the
    // mark the core set.
    action->setCheckable(entry.checked);
    action->setChecked(entry.checked);
    // Copied so that the handler does not refer to the entry; the queue is held by reference and
    // must outlive the action.
    int identifier = entry.identifier;
    // The core moves the check marks; a click must not toggle them itself.
    QObject::connect(action, &QAction::triggered, action, [action, identifier, &queue] {
        action->setChecked(action->isCheckable());
        queue.push_back(HostEvent{EventKind::MenuCommand, MouseButton::Left, 0, 0, identifier});
    });
    return action;
}

void addItems(QMenu& menu, const std::vector<MenuEntry>& items, std::deque<HostEvent>& queue) {
    for (const MenuEntry& item : items) {
        if (item.popup) {
            QMenu* sub = menu.addMenu(caption(item));
            addItems(*sub, item.items, queue);
        } else {
            menu.addAction(commandAction(&menu, item, queue));
        }
    }
}

}  // namespace

// Narrow items: every one of them fits a 640-pixel window.
void buildQtMenuBar(QMenuBar& qtBar, const MenuBar& bar, std::deque<HostEvent>& queue) {
    qtBar.setStyleSheet("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 2px 3px; }");
    qtBar.clear();
    for (const MenuEntry& entry : bar) {
        if (entry.popup) {
            QMenu* menu = qtBar.addMenu(caption(entry));
            addItems(*menu, entry.items, queue);
        } else {
            qtBar.addAction(commandAction(&qtBar, entry, queue));
        }
    }
}

}  // namespace velkan
