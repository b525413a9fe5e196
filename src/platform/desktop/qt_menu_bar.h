#pragma once
#include <QMenuBar>
#include <deque>

#include "platform/host_event.h"
#include "platform/menu_model.h"

namespace velkan {

// Rebuilds the Qt menu bar from the core's; choosing an item queues its
// identifier as a menu command. Each action keeps the identifier as its data.
void buildQtMenuBar(QMenuBar& qtBar, const MenuBar& bar, std::deque<HostEvent>& queue);

}  // namespace velkan
