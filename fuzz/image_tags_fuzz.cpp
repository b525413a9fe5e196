// Any text as a picture name with its tags: a malformed tag is a reported
// error, never a read outside the name.
#include <cstdint>
#include <string_view>

#include "engine/program_exit.h"
#include "fuzz_support.h"
#include "graphics/loading/image_tags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velkan;
    std::string_view name(reinterpret_cast<const char*>(data), size);
    for (int32_t mode : {kTransTopLeftKey, kTransOpaque}) {
        try {
            PictureRequest request = parsePictureName(fuzz::sharedEngine(), name, mode);
            fuzz::require(request.fileName.size() <= name.size());
        } catch (const FatalScriptError&) {
        }
    }
    return 0;
}
