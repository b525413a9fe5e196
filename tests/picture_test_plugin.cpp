// An image decoder plug-in for the tests. Its picture files are text:
// "WIDTH HEIGHT BITS RRGGBB [short-info|short-pixels]" makes a picture of one
// colour (BITS 8: every pixel palette index 1, which holds the colour), and
// the word "fail" makes GetPicture answer failure. The two "short" words hand
// back a block smaller than its header says.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>

#include "graphics/codecs/picture_plugin_interface.h"

namespace {

constexpr size_t kInfoHeaderSize = 40;

void put(uint8_t* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = uint8_t(value >> (8 * i));
}

}  // namespace

extern "C" int GetPicture(const char* file, long offset, unsigned flags, PluginBlock* info,
                          PluginBlock* pixels, void* progress, long userData) {
    if (offset != 0 || flags != 0 || progress || userData != 0) return 2;
    std::ifstream in(file);
    int width = 0, height = 0, bits = 0;
    std::string colour, fault;
    if (!(in >> width >> height >> bits >> colour)) return 1;
    in >> fault;
    const uint32_t rgb = uint32_t(std::stoul(colour, nullptr, 16));
    const uint8_t bgr[3] = {uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16)};
    const size_t paletteSize = bits == 8 ? 256 * 4 : 0;
    const size_t stride = (size_t(width) * bits + 31) / 32 * 4;
    const size_t imageSize = stride * size_t(height);

    *info = velkan::pluginBlockAllocate(kInfoHeaderSize + paletteSize -
                                        (fault == "short-info" ? 4 : 0));
    uint8_t* header = velkan::pluginBlockBytes(*info).data();
    put(header, kInfoHeaderSize, 4);
    put(header + 4, uint32_t(width), 4);
    put(header + 8, uint32_t(height), 4);
    put(header + 12, 1, 2);
    put(header + 14, uint32_t(bits), 2);
    put(header + 20, uint32_t(imageSize), 4);
    if (bits == 8 && fault != "short-info") std::memcpy(header + kInfoHeaderSize + 4, bgr, 3);

    *pixels = velkan::pluginBlockAllocate(imageSize - (fault == "short-pixels" ? 1 : 0));
    std::span<uint8_t> rows = velkan::pluginBlockBytes(*pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            size_t at = size_t(y) * stride + size_t(x) * size_t(bits / 8);
            if (at >= rows.size()) continue;
            if (bits == 8) {
                rows[at] = 1;
            } else {
                std::memcpy(rows.data() + at, bgr, std::min<size_t>(3, rows.size() - at));
            }
        }
    }
    return 0;
}

static_assert(std::is_same_v<decltype(&GetPicture), GetPictureEntry>);
