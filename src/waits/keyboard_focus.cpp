#include "waits/keyboard_focus.h"

#include <algorithm>

#include "graphics/scene/composition.h"
#include "program/engine.h"
#include "program/window_procedure.h"
#include "speech/story_speech.h"

namespace velkan {
namespace {

bool holds(const Rect& area, int x, int y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

PointerPosition centreOf(const Rect& area) {
    return {int((int64_t(area.left) + area.right - 1) / 2),
            int((int64_t(area.top) + area.bottom - 1) / 2)};
}

// 1 for the next item, -1 for the one before, 0 for a key that moves nothing.
int stepOf(Key key) {
    switch (key) {
        case Key::Down:
        case Key::Right:
        case Key::Tab:
            return 1;
        case Key::Up:
        case Key::Left:
        case Key::BackTab:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

void KeyboardFocus::setItems(std::vector<FocusItem> items) {
    items_.clear();
    for (FocusItem& item : items) {
        item.area = cutToScreen(engine_, item.area);
        if (!item.area.empty()) items_.push_back(std::move(item));
    }
    std::stable_sort(items_.begin(), items_.end(), [](const FocusItem& a, const FocusItem& b) {
        return a.area.top != b.area.top ? a.area.top < b.area.top : a.area.left < b.area.left;
    });
    focused_ = -1;
}

// A move queued before the focus put the pointer elsewhere no longer says
// where the pointer is.
bool KeyboardFocus::isStale(const HostEvent& move) const {
    const PointerPosition at = engine_.host.pointerPosition();
    return focused_ >= 0 && (move.x != at.x || move.y != at.y);
}

FocusStep KeyboardFocus::follow(const std::optional<HostEvent>& event) {
    if (!event) return FocusStep::None;
    switch (event->kind) {
        case EventKind::MouseMove:
            if (isStale(*event)) return FocusStep::None;
            pointedAt(event->x, event->y);
            return FocusStep::PointerMoved;
        case EventKind::KeyDown:
            return step(stepOf(Key(event->code)));
        case EventKind::Character:
            return event->code == kSpace || event->code == kEnter ? take() : FocusStep::None;
        default:
            return FocusStep::None;
    }
}

// The item the pointer points at keeps the focus, or takes it; the pointer
// a host puts on the focused item arrives as a move onto it.
void KeyboardFocus::pointedAt(int x, int y) {
    if (focused_ >= 0 && holds(items_[size_t(focused_)].area, x, y)) return;
    auto hit = std::find_if(items_.begin(), items_.end(),
                            [&](const FocusItem& item) { return holds(item.area, x, y); });
    focused_ = hit == items_.end() ? -1 : int(hit - items_.begin());
}

// With nothing focused the first press takes the first item, or the last
// going back; past either end the focus comes round again.
FocusStep KeyboardFocus::step(int by) {
    const int count = int(items_.size());
    if (by == 0 || count == 0) return FocusStep::None;
    if (focused_ < 0) {
        focused_ = by > 0 ? 0 : count - 1;
    } else {
        focused_ = (focused_ + by + count) % count;
    }
    const FocusItem& item = items_[size_t(focused_)];
    const PointerPosition at = centreOf(item.area);
    engine_.host.movePointer(at);
    windowProcedure(engine_, HostEvent{EventKind::MouseMove, MouseButton::Left, at.x, at.y, 0});
    speakText(engine_, item.text);
    return FocusStep::PointerMoved;
}

FocusStep KeyboardFocus::take() {
    if (focused_ < 0) return FocusStep::None;
    const PointerPosition at = centreOf(items_[size_t(focused_)].area);
    engine_.input.clickX = at.x;
    engine_.input.clickY = at.y;
    return FocusStep::Taken;
}

}  // namespace velkan
