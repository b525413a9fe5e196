#pragma once
#include <deque>
#include <optional>

#include "platform/close_signals.h"
#include "platform/host_event.h"

namespace velkan {

// Takes the first event of this kind and button out of a host's queue.
inline std::optional<HostEvent> takeFirst(std::deque<HostEvent>& queue, EventKind kind,
                                          MouseButton button) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->kind == kind && it->button == button) {
            HostEvent event = *it;
            queue.erase(it);
            return event;
        }
    }
    return std::nullopt;
}

// A close signal joins the queue as a Terminate event.
inline void queueCloseSignal(std::deque<HostEvent>& queue) {
    if (takeCloseSignal()) queue.push_back(HostEvent{EventKind::Terminate});
}

inline bool holdsEventBesidesTimer(const std::deque<HostEvent>& queue) {
    for (const HostEvent& event : queue) {
        if (event.kind != EventKind::TimerTick) return true;
    }
    return false;
}

}  // namespace velkan
