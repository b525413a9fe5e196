#include "sound/sound_press.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "graphics/codecs/plugin_entries.h"
#include "platform/shared_library.h"
#include "program/engine.h"
#include "resources/resource_name.h"
#include "sound/sound_constants.h"

namespace velkan {
namespace {

// The plug-in's one entry: source file, file to create. Its result means
// nothing; the caller trusts the file it asked for to be there.
using ExpandEntry = int (*)(const char* source, const char* destination);

}  // namespace

Conversion expandWithPlugin(Engine& engine, const std::string& source, std::string_view extension,
                            const std::string& destination) {
    auto library = pluginForExtension(engine.sound.soundPressPlugins, extension);
    if (!library) return Conversion::NoPlugin;
    void* handle = engine.resources.pluginLibraries.obtain(engine.gameDir, *library);
    if (!handle) return Conversion::Unusable;
    auto expand = reinterpret_cast<ExpandEntry>(findLibraryEntry(handle, kSoundPressEntry));
    if (!expand) return Conversion::Unusable;
    expand(source.c_str(), destination.c_str());
    return Conversion::Converted;
}

void commandSoundpressplgin(Engine& engine) {
    std::string entry = lowerAsciiLetters(readString(engine));
    auto& entries = engine.sound.soundPressPlugins;
    if (entries.size() >= kMaxSoundPressPlugins) {
        reportError(engine, "エラー", "Sound press plug-in設定が多すぎます。");
    }
    entries.push_back(std::move(entry));
}

}  // namespace velkan
