// Any bytes through the BMP and SPB readers, and whatever picture they make
// drawn in every mode: nothing may be read or written outside the pictures.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "graphics/codecs/bmp_reader.h"
#include "graphics/codecs/spb_decoder.h"
#include "graphics/pixels/draw_picture.h"
#include "platform/headless/headless_host.h"
#include "program/engine.h"

namespace {

using namespace velkan;

constexpr size_t kLargestDrawn = size_t(4) << 20;

Engine& fuzzEngine() {
    static HeadlessHost host(fuzz::quietOptions());
    static Engine engine(host, fuzz::gameDirPath());
    return engine;
}

// Every picture a reader makes is one drawPicture draws: 24 bits, or 8 with a
// full palette.
void requireConsistent(const Picture& picture) {
    const bool drawable =
        (picture.bitCount == kTrueColourBits && picture.paletteCount == 0) ||
        (picture.bitCount == kPaletteBits && picture.paletteCount == kPaletteSize);
    bool consistent = drawable && picture.bits.size() == picture.imageSize() &&
                      picture.palette.size() == size_t(picture.paletteCount) && picture.width > 0 &&
                      picture.height > 0;
    if (!consistent) __builtin_trap();
}

void drawEveryWay(Picture& picture, DibImage& destination) {
    for (int32_t mode = kTransTopLeftKey; mode <= kTransTopRightKey; ++mode) {
        for (int32_t cells : {1, 2}) {
            for (int32_t level : {kNoAlphaLevel, 100}) {
                picture.transMode = mode;
                picture.cellCount = cells;
                picture.cell = cells - 1;
                picture.alphaLevel = level;
                drawPicture(fuzzEngine(), picture, destination, std::nullopt, -3, -2);
                drawPicture(fuzzEngine(), picture, destination, ClipRect{5, 5, 20, 30}, 7, 9);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Picture destination = [] {
        Picture picture;
        createImage(picture, 48, 40);
        return picture;
    }();
    std::span<const uint8_t> bytes(data, size);
    for (PictureDecoder decode : {loadBmpMemory, decodeSpb}) {
        Picture picture;
        if (!decode(picture, bytes)) {
            if (picture.hasImage()) __builtin_trap();
            continue;
        }
        requireConsistent(picture);
        // A few run-length bytes can make a picture of hundreds of megabytes;
        // drawing one of those every way takes seconds and covers nothing new.
        if (picture.imageSize() <= kLargestDrawn) drawEveryWay(picture, destination);
    }
    return 0;
}
