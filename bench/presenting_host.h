#pragma once
// The headless host with a present that costs what the desktop's does: the
// area turned into the window's 32-bit image by the desktop's own code.
#include <cstdint>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/window_image.h"

namespace velkan::bench {

class PresentingHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;

    void present(const Picture& surface, const Rect& area) override {
        const size_t rowBytes = size_t(surface.width) * kWindowImageBytesPerPixel;
        image_.resize(rowBytes * size_t(surface.height));
        copyToWindowImage(surface, area, image_.data(), rowBytes);
        HeadlessHost::present(surface, area);
    }
    const uint8_t* image() const { return image_.data(); }

private:
    std::vector<uint8_t> image_;
};

}  // namespace velkan::bench
