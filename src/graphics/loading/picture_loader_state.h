#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graphics_constants.h"

namespace velkan {

// What the definition block tells the picture loader.
struct PictureLoaderState {
    // "dll|ext" strings from `spi`, lower-cased, in registration order.
    std::vector<std::string> pluginEntries;
    // `transmode`: the transMode of a picture whose picture name has no mode tag.
    int32_t defaultTransMode = kTransTopLeftKey;
    // `noloaderror`: a picture (or sound) found nowhere is skipped silently.
    // Never cleared.
    bool noLoadError = false;
    // On only around loads of the program's own pictures (the cursors): a
    // file found nowhere becomes a small black picture.
    bool optionalLoad = false;
};

}  // namespace velkan
