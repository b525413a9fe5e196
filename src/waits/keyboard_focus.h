#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/rect.h"
#include "platform/host_event.h"

namespace velkan {

struct Engine;

// Something a wait lets the player pick: where the pointer counts as on it,
// and its text in Shift-JIS (empty for a picture).
struct FocusItem {
    Rect area;
    std::string text;
};

// What the event just handled did to the focus.
enum class FocusStep {
    None,          // nothing: the wait reads the event as it would anyway
    PointerMoved,  // a mouse move, or the focus put the pointer on its item
    Taken,         // Enter or Space on the focused item: a left click at its centre
};

// The keyboard's way through a wait's items, in reading order (top, then
// left). The focus moves the pointer onto the item, so the wait's own
// pointer highlight shows it and there is only ever one highlight; a mouse
// move hands it back to the pointer.
class KeyboardFocus {
public:
    explicit KeyboardFocus(Engine& engine) : engine_(engine) {}

    // The items as the wait shows them now, none focused until a key or
    // the pointer's move says which. Items off the screen cannot be pointed at.
    void setItems(std::vector<FocusItem> items);
    // Reads the event the window procedure has just handled (none when the
    // host had none).
    FocusStep follow(const std::optional<HostEvent>& event);
    // The pointer rests there: the item under it, if any, has the focus.
    void pointedAt(int x, int y);

private:
    bool isStale(const HostEvent& move) const;
    FocusStep step(int by);
    FocusStep take();

    Engine& engine_;
    std::vector<FocusItem> items_;
    int focused_ = -1;
};

}  // namespace velkan
