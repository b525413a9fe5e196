#include "platform/window_image.h"

#include <algorithm>
#include <cstring>

#include "graphics/pixels/isa_clones.h"

namespace velkan {
namespace {

// Well inside a core's second-level cache, with the rows a frame reads for
// them and the image rows they become.
constexpr size_t kBandBytes = 64 * 1024;

constexpr int kRunPixels = 8;
constexpr int kRunBytes = kRunPixels * kWindowImageBytesPerPixel;
using Run = uint8_t __attribute__((vector_size(kRunBytes)));
using Quads = uint32_t __attribute__((vector_size(kRunBytes)));
constexpr int kQuarterPixels = 4;
using Quarter = uint8_t __attribute__((vector_size(kQuarterPixels * kWindowImageBytesPerPixel)));
using QuarterPairs = uint64_t __attribute__((vector_size(sizeof(Quarter))));
constexpr uint64_t kOpaquePair = 0xff000000'ff000000;

uint32_t windowPixel(const uint8_t* pixel) {
    return 0xff000000u | uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
}

// Four pixels into 16 bytes of the image, from a load of 16 bytes: with a
// byte shuffle, one; without (SSE2 alone), each pair of pixels moved apart
// within its 64-bit lane.
template <Isa path>
void convertQuarter(const uint8_t* pixel, uint8_t* out) {
    if constexpr (!hasByteShuffle(path)) {
        uint64_t halves[2];
        for (int k = 0; k < 2; ++k)
            std::memcpy(&halves[k], pixel + 2 * k * kBytesPerPixel, sizeof halves[k]);
        QuarterPairs pairs = {halves[0], halves[1]};
        constexpr uint64_t kFirst = 0xffffff, kSecond = kFirst << 32;
        pairs = (pairs & kFirst) | ((pairs << 8) & kSecond) | kOpaquePair;
        std::memcpy(out, &pairs, sizeof pairs);
    } else {
        Quarter bytes;
        std::memcpy(&bytes, pixel, sizeof bytes);
        const Quarter spread = __builtin_shufflevector(bytes, bytes, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7,
                                                       8, 0, 9, 10, 11, 0) |
                               Quarter(QuarterPairs{} | kOpaquePair);
        std::memcpy(out, &spread, sizeof spread);
    }
}

// Eight pixels at a time. With 32-byte vectors, one load whose first 24
// bytes are the pixels, spread out in two steps that each take one
// instruction: four pixels to each half, then within the halves; narrower
// vectors take a quarter at a time. A run is taken while its load stays in
// the row; the rest go one by one.
template <Isa path>
void convertRow(const uint8_t* __restrict from, uint8_t* __restrict to, int pixels) {
    const int loadPixels = (kRunBytes + kBytesPerPixel - 1) / kBytesPerPixel;
    int x = 0;
    for (; x + loadPixels <= pixels; x += kRunPixels) {
        const uint8_t* pixel = from + x * kBytesPerPixel;
        uint8_t* out = to + x * kWindowImageBytesPerPixel;
        if constexpr (path < Isa::Avx2) {
            convertQuarter<path>(pixel, out);
            convertQuarter<path>(pixel + kQuarterPixels * kBytesPerPixel, out + sizeof(Quarter));
        } else {
            Quads halves;
            std::memcpy(&halves, pixel, sizeof halves);
            halves = __builtin_shufflevector(halves, halves, 0, 1, 2, 2, 3, 4, 5, 5);
            const Run bytes = Run(halves);
            const Run run = __builtin_shufflevector(bytes, bytes, 0, 1, 2, 0, 3, 4, 5, 0, 6, 7, 8,
                                                    0, 9, 10, 11, 0, 16, 17, 18, 16, 19, 20, 21, 16,
                                                    22, 23, 24, 16, 25, 26, 27, 16) |
                            Run(Quads{} | 0xff000000u);
            std::memcpy(out, &run, sizeof run);
        }
    }
    for (; x < pixels; ++x) {
        const uint32_t pixel = windowPixel(from + x * kBytesPerPixel);
        std::memcpy(to + x * kWindowImageBytesPerPixel, &pixel, sizeof pixel);
    }
}
void copyRow(const uint8_t* from, uint8_t* to, int pixels) {
    onActivePath([&](auto path) { convertRow<decltype(path)::value>(from, to, pixels); });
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
