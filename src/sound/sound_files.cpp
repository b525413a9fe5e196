#include "sound/sound_files.h"

#include <filesystem>

#include "engine/error_report.h"
#include "engine/readers.h"
#include "graphics/codecs/plugin_entries.h"
#include "platform/shared_library.h"
#include "program/engine.h"
#include "resources/resource_file.h"
#include "resources/resource_name.h"
#include "sound/sound_constants.h"

namespace velkan {
namespace {

// The extension of the file's own name, so that a dot in a directory of the
// path does not count.
std::string extensionOf(std::string_view path, bool lowered) {
    std::string_view name = baseName(path);
    size_t dot = name.rfind('.');
    // Only the part after the last dot counts: "a.b.mid" gives "mid", and a name without a dot
    // gives an empty extension.
    std::string extension(dot == std::string_view::npos ? "" : name.substr(dot + 1));
    return lowered ? lowerAsciiLetters(extension) : extension;
}

// The plug-in's one entry: source file, file to create. Its result means
// nothing; the caller trusts the file it asked for to be there.
using ExpandEntry = int (*)(const char* source, const char* destination);

enum class Conversion { Converted, NoPlugin, Unusable };

// Converts `source` into `destination` with the first sound plug-in
// registered for `extension`: none registered, or its library or entry
// point missing, converts nothing.
Conversion expandWithPlugin(Engine& engine, const std::string& source, std::string_view extension,
                            const std::string& destination) {
    auto library = pluginForExtension(engine.sound.soundPressPlugins, extension);
    if (!library) return Conversion::NoPlugin;
    void* handle = engine.resources.pluginLibraries.obtain(engine.host, engine.gameDir, *library);
    if (!handle) return Conversion::Unusable;
    auto expand = reinterpret_cast<ExpandEntry>(findLibraryEntry(handle, kSoundPressEntry));
    if (!expand) return Conversion::Unusable;
    expand(source.c_str(), destination.c_str());
    return Conversion::Converted;
}

}  // namespace

std::optional<SoundFile> findSoundFile(Engine& engine, std::string_view name) {
    if (auto file = findResource(engine, name)) {
        SoundFile found{file->path, {}};
        // A loose game file is not temporary and leaves `copy` empty, so releaseCopy will not
        // delete it.
        if (file->temporary) found.copy = std::move(file);
        return found;
    }
    if (!engine.pictures.noLoadError) reportResourceNotFound(engine, name);
    return std::nullopt;
}

std::optional<SoundFile> findPlayableFile(Engine& engine, std::string_view name,
                                          const PlayableKind& kind) {
    auto file = findSoundFile(engine, name);
    if (!file) return std::nullopt;
    std::string extension = extensionOf(file->path, kind.extensionLowered);
    if (extension == kind.extension) return file;
    // The name is fixed for each kind, so playMidi and playWave stop their old sound before asking
    // for a new file.
    std::string converted = engine.resources.tempDir + std::string(kind.convertedName);
    switch (expandWithPlugin(engine, file->path, extension, converted)) {
        case Conversion::Converted:
            break;
        case Conversion::NoPlugin:
            releaseCopy(file->copy);
            if (!engine.pictures.noLoadError) reportResourceNotFound(engine, name);
            return std::nullopt;
        case Conversion::Unusable:
            releaseCopy(file->copy);
            return std::nullopt;
    }
    // The player will open the conversion, so the source's copy is no longer needed.
    releaseCopy(file->copy);
    return SoundFile{converted, ResourceFile{converted, true, {}}};
}

void releaseCopy(HeldCopy& copy) {
    if (!copy) return;
    // A plug-in's conversion has no copy directory and is removed as a single file; a failure to
    // remove it is ignored rather than thrown.
    if (copy->copyDirectory.empty()) {
        std::error_code ignored;
        std::filesystem::remove(copy->path, ignored);
    } else {
        releaseResource(*copy);
    }
    copy.reset();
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
