/*
 * Keeps the list of picture plug-ins and decodes files through them. commandSpi appends
 * lower-cased "library|extension" strings to the engine's list, pluginForExtension searches such a
 * list for a library name, and loadWithPlugin calls that library and turns the two blocks it
 * returns into a picture.
 */
#include "graphics/codecs/plugin_entries.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "graphics/codecs/bmp_reader.h"
#include "graphics/codecs/picture_plugin_interface.h"
#include "graphics/graphics_constants.h"
#include "platform/shared_library.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr char kSeparator = '|';

// Byte by byte, as the entries are compared: only ASCII letters change.
std::string lowerCased(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return text;
}

constexpr unsigned kInputIsFile = 0;

// Owns a block the plug-in handed over.
struct OwnedBlock {
    PluginBlock block = nullptr;
    // Runs on every return path; a block still null is harmless to free.
    ~OwnedBlock() { pluginBlockFree(block); }
};

}  // namespace

void commandSpi(Engine& engine) {
    std::string entry = lowerCased(readString(engine));
    auto& entries = engine.pictures.pluginEntries;
    if (entries.size() >= size_t(kMaxPluginEntries)) {
        reportError(engine, "エラー", "SPI設定が多すぎます。");
    }
    entries.push_back(std::move(entry));
}

std::optional<std::string> pluginForExtension(const std::vector<std::string>& entries,
                                              std::string_view extension) {
    for (const std::string& entry : entries) {
        size_t separator = entry.find(kSeparator);
        if (separator == std::string::npos) continue;  // names no extension
        // The match is exact and case-sensitive: "a.dll|png" gives "a.dll" for "png", but "PNG" or
        // ".png" finds nothing in lower-cased entries.
        if (std::string_view(entry).substr(separator + 1) == extension) {
            return entry.substr(0, separator);
        }
    }
    return std::nullopt;
}

bool loadWithPlugin(Engine& engine, DibImage& image, const std::string& path,
                    std::string_view library) {
    releaseImage(image);
    void* module = engine.resources.pluginLibraries.obtain(engine.host, engine.gameDir, library);
    if (!module) return false;
    // The cast checks nothing, so the plug-in's function must have exactly the GetPictureEntry
    // signature.
    auto getPicture = reinterpret_cast<GetPictureEntry>(findLibraryEntry(module, kGetPictureEntry));
    if (!getPicture) return false;
    // Declared before the call so that blocks are freed even when the plug-in fails after filling
    // one.
    OwnedBlock info;
    OwnedBlock pixels;
    if (getPicture(path.c_str(), 0, kInputIsFile, &info.block, &pixels.block, nullptr, 0) != 0)
        return false;
    return loadDibBlocks(image, pluginBlockBytes(info.block), pluginBlockBytes(pixels.block));
}

}  // namespace velkan
