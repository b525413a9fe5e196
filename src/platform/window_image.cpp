#include "platform/window_image.h"

#include <algorithm>
#include <cstring>

#include "base/row_clones.h"

namespace velkan {
namespace {

// Well inside a core's second-level cache, with the rows a frame reads for
// them and the image rows they become.
constexpr size_t kBandBytes = 64 * 1024;

constexpr int kRunPixels = 8;
constexpr int kRunBytes = kRunPixels * kWindowImageBytesPerPixel;
using Run = uint8_t __attribute__((vector_size(kRunBytes)));
using Quads = uint32_t __attribute__((vector_size(kRunBytes)));

uint32_t windowPixel(const uint8_t* pixel) {
    return 0xff000000u | uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
}

// Eight pixels at a time: one load of 32 bytes, whose first 24 are the
// pixels, spread out in two steps that each take one instruction: four
// pixels to each half, then within the halves. A run is taken while its load
// stays in the row; the rest go one by one.
ROW_FUNCTION void copyRow(const uint8_t* __restrict from, uint8_t* __restrict to, int pixels) {
    const Run opaque = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
                        0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    const int loadPixels = (kRunBytes + kBytesPerPixel - 1) / kBytesPerPixel;
    int x = 0;
    for (; x + loadPixels <= pixels; x += kRunPixels) {
        Quads halves;
        std::memcpy(&halves, from + x * kBytesPerPixel, sizeof halves);
        halves = __builtin_shufflevector(halves, halves, 0, 1, 2, 2, 3, 4, 5, 5);
        const Run bytes = Run(halves);
        const Run run = __builtin_shufflevector(bytes, bytes, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8, 0, 9,
                                                10, 11, 0, 16, 17, 18, 16, 19, 20, 21, 16, 22, 23,
                                                24, 16, 25, 26, 27, 16) |
                        opaque;
        std::memcpy(to + x * kWindowImageBytesPerPixel, &run, sizeof run);
    }
    for (; x < pixels; ++x) {
        const uint32_t pixel = windowPixel(from + x * kBytesPerPixel);
        std::memcpy(to + x * kWindowImageBytesPerPixel, &pixel, sizeof pixel);
    }
}

Rect cutToSurface(const Picture& surface, const Rect& area) {
    return Rect{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, surface.width),
                std::min(area.bottom, surface.height)};
}

// `area` already cut to the surface.
void copyCutArea(const Picture& surface, const Rect& area, uint8_t* image, size_t rowBytes) {
    if (surface.bitCount != kTrueColourBits || area.left >= area.right) return;
    forEachRowInMemoryOrder(area, [&](int y) {
        copyRow(surface.row(y) + area.left * kBytesPerPixel,
                image + size_t(y) * rowBytes + size_t(area.left) * kWindowImageBytesPerPixel,
                area.width());
    });
}

}  // namespace

void copyToWindowImage(const Picture& surface, const Rect& area, uint8_t* image, size_t rowBytes) {
    copyCutArea(surface, cutToSurface(surface, area), image, rowBytes);
}

void drawIntoWindowImage(const Picture& surface, const Rect& area, uint8_t* image, size_t rowBytes,
                         const Host::BandDrawer& drawBand) {
    const Rect cut = cutToSurface(surface, area);
    if (cut.empty()) return;
    const size_t bandRowBytes = size_t(cut.width()) * kBytesPerPixel;
    const int bandRows = int(std::max<size_t>(1, kBandBytes / bandRowBytes));
    for (int bottom = cut.bottom; bottom > cut.top; bottom -= bandRows) {
        const Rect band{cut.left, std::max(cut.top, bottom - bandRows), cut.right, bottom};
        drawBand(band);
        copyCutArea(surface, band, image, rowBytes);
    }
}

}  // namespace velkan
