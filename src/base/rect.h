#pragma once
#include <algorithm>
#include <cstdint>

namespace velkan {

// A rectangle of pixels, right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

// The smallest rectangle holding both.
inline Rect unite(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The part both share; empty when none.
inline Rect intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Far beyond any screen, and far from overflowing when sizes are added.
inline constexpr int64_t kFarCoordinate = int64_t(1) << 29;

// A rectangle from coordinates that may lie far off any screen.
inline Rect clampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    auto clamp = [](int64_t v) { return int(std::clamp(v, -kFarCoordinate, kFarCoordinate)); };
    return {clamp(left), clamp(top), clamp(right), clamp(bottom)};
}

}  // namespace velkan
