#pragma once
#include <string>
#include <vector>

namespace velkan {

// What the definition block tells the picture loader.
struct PictureLoaderState {
    // "dll|ext" strings from `spi`, lower-cased, in registration order.
    std::vector<std::string> pluginEntries;
};

}  // namespace velkan
