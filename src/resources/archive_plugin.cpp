#include "resources/archive_plugin.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/game_files.h"
#include "platform/shared_library.h"
#include "program/engine.h"
#include "resources/archive_plugin_interface.h"
#include "resources/resource_constants.h"
#include "resources/resource_name.h"
#include "resources/temporary_copy.h"

namespace velkan {
namespace {

// The member's position in the archive, or 0 when the plug-in has none.
uint32_t memberPosition(GetFileInfoEntry getFileInfo, const std::string& archive,
                        const std::string& workingName) {
    alignas(8) std::array<uint8_t, kPluginFileInfoSize> fileInfo{};
    if (getFileInfo(archive.c_str(), 0, workingName.c_str(), kPluginIgnoreCase, fileInfo.data()) !=
        0) {
        return 0;
    }
    uint32_t position;
    std::memcpy(&position, fileInfo.data() + kPluginMemberPositionOffset, sizeof position);
    return position;
}

// The plug-in was given an empty directory of its own: the one file it left
// there is the member, whatever case it wrote the name in. It is renamed to
// the request's base name, so that callers see the extension they asked for.
std::optional<std::string> deliveredFile(const std::string& directory,
                                         const std::string& fileName) {
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    if (error) return std::nullopt;
    std::optional<std::filesystem::path> written;
    for (const auto& entry : entries) {
        if (written || !entry.is_regular_file(error)) return std::nullopt;
        written = entry.path();
    }
    if (!written) return std::nullopt;
    std::string path = directory + fileName;
    std::filesystem::rename(*written, path, error);
    if (error) return std::nullopt;
    return path;
}

}  // namespace

std::optional<ResourceFile> extractWithArchivePlugin(Engine& engine, const std::string& archivePath,
                                                     const std::string& pluginPath,
                                                     const std::string& workingName) {
    void* library =
        engine.resources.pluginLibraries.obtain(engine.host, engine.gameDir, pluginPath);
    if (!library) return std::nullopt;
    auto getFileInfo =
        reinterpret_cast<GetFileInfoEntry>(findLibraryEntry(library, kGetFileInfoEntry));
    if (!getFileInfo) return std::nullopt;
    // The plug-in opens the archive itself: it gets the file as found on disk.
    auto found = engine.gameDir.find(archivePath);
    if (!found) return std::nullopt;
    const std::string& archive = *found;
    uint32_t position = memberPosition(getFileInfo, archive, workingName);
    if (position == 0) return std::nullopt;
    auto getFile = reinterpret_cast<GetFileEntry>(findLibraryEntry(library, kGetFileEntry));
    if (!getFile) return std::nullopt;
    auto fileName = copyFileName(baseName(workingName));
    if (!fileName) return std::nullopt;
    auto directory = makeCopyDirectory(engine);
    if (!directory) return std::nullopt;
    if (getFile(archive.c_str(), long(position), directory->c_str(), 0, nullptr, 0) == 0) {
        if (auto path = deliveredFile(*directory, *fileName))
            return ResourceFile{*path, true, *directory};
    }
    removeCopyDirectory(*directory);
    return std::nullopt;
}

}  // namespace velkan
