#pragma once
// The headless host with a present that costs what the desktop's does: every
// pixel of the area turned from 24-bit into the window's 32-bit image.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/headless/headless_host.h"

namespace velkan::bench {

class PresentingHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;

    void present(const Picture& surface, const Rect& area) override {
        image_.resize(size_t(surface.width) * size_t(surface.height));
        int left = std::max(area.left, 0), right = std::min(area.right, surface.width);
        int top = std::max(area.top, 0), bottom = std::min(area.bottom, surface.height);
        for (int y = top; y < bottom && surface.bitCount == 24; ++y) {
            const uint8_t* source = surface.row(y) + left * 3;
            uint32_t* target = image_.data() + size_t(y) * size_t(surface.width) + left;
            for (int x = left; x < right; ++x, source += 3)
                *target++ =
                    0xff000000u | uint32_t(source[2]) << 16 | uint32_t(source[1]) << 8 | source[0];
        }
        HeadlessHost::present(surface, area);
    }
    const uint32_t* image() const { return image_.data(); }

private:
    std::vector<uint32_t> image_;
};

}  // namespace velkan::bench
