/*
 * Decodes a picture file by calling a plug-in library's entry point, then reads the info and pixel
 * blocks it returns under the same rules as a BMP.
 */
#include "graphics/codecs/plugin_pictures.h"

#include "graphics/codecs/bmp_reader.h"
#include "graphics/codecs/picture_plugin_interface.h"
#include "platform/shared_library.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr unsigned kInputIsFile = 0;

// Owns a block the plug-in handed over.
struct OwnedBlock {
    PluginBlock block = nullptr;
    // Frees with the counterpart of pluginBlockAllocate, whichever way the function returns.
    ~OwnedBlock() { pluginBlockFree(block); }
};

}  // namespace

bool loadWithPlugin(Engine& engine, DibImage& image, const std::string& path,
                    std::string_view library) {
    releaseImage(image);
    void* module = engine.resources.pluginLibraries.obtain(engine.host, engine.gameDir, library);
    if (!module) return false;
    auto getPicture = reinterpret_cast<GetPictureEntry>(findLibraryEntry(module, kGetPictureEntry));
    if (!getPicture) return false;
    OwnedBlock info;
    OwnedBlock pixels;
    if (getPicture(path.c_str(), 0, kInputIsFile, &info.block, &pixels.block, nullptr, 0) != 0)
        return false;
    // The spans point into the blocks, which stay allocated until this call has returned.
    return loadDibBlocks(image, pluginBlockBytes(info.block), pluginBlockBytes(pixels.block));
}

}  // namespace velkan
