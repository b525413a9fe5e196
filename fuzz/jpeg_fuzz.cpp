// Any bytes through the JPEG wrapper: the library's errors come back as a
// refusal with no image, and what it accepts fills a consistent picture.
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "graphics/codecs/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velkan;
    DibImage image;
    if (!loadJpegMemory(image, std::span(data, size))) {
        fuzz::require(!image.hasImage());
        return 0;
    }
    fuzz::require(image.width > 0 && image.height > 0 && image.bits.size() == image.imageSize());
    return 0;
}
