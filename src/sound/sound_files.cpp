#include "sound/sound_files.h"

#include <filesystem>

#include "program/engine.h"
#include "resources/resource_name.h"
#include "resources/resource_reports.h"
#include "sound/sound_press.h"

namespace velkan {
namespace {

// The extension of the file's own name, so that a dot in a directory of the
// path does not count.
std::string extensionOf(std::string_view path, bool lowered) {
    std::string_view name = baseName(path);
    size_t dot = name.rfind('.');
    std::string extension(dot == std::string_view::npos ? "" : name.substr(dot + 1));
    return lowered ? lowerAsciiLetters(extension) : extension;
}

}  // namespace

std::optional<SoundFile> findSoundFile(Engine& engine, std::string_view name) {
    if (auto file = findResource(engine, name)) {
        SoundFile found{file->path, {}};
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
    releaseCopy(file->copy);
    return SoundFile{converted, ResourceFile{converted, true, {}}};
}

void releaseCopy(HeldCopy& copy) {
    if (!copy) return;
    if (copy->copyDirectory.empty()) {
        std::error_code ignored;
        std::filesystem::remove(copy->path, ignored);
    } else {
        releaseResource(*copy);
    }
    copy.reset();
}

}  // namespace velkan
