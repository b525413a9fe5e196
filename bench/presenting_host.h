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
        copyToWindowImage(surface, area, imageFor(surface), rowBytes(surface));
        HeadlessHost::present(surface, area);
    }
    void drawAndPresent(const Picture& surface, const Rect& area,
                        const BandDrawer& drawBand) override {
        drawIntoWindowImage(surface, area, imageFor(surface), rowBytes(surface), drawBand);
        HeadlessHost::present(surface, area);
    }
    const uint8_t* image() const { return image_.data(); }

private:
    static size_t rowBytes(const Picture& surface) {
        return size_t(surface.width) * kWindowImageBytesPerPixel;
    }
    uint8_t* imageFor(const Picture& surface) {
        image_.resize(rowBytes(surface) * size_t(surface.height));
        return image_.data();
    }

    std::vector<uint8_t> image_;
};

}  // namespace velkan::bench
