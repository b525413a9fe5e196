/*
 * Resolves a resource name to a file on disk, trying a loose file, then the archive set, then the
 * archive bindings in their order. Archive hits come back as temporary copies, which the caller
 * hands to releaseResource when done. A name found nowhere gives none without a message; the two
 * report functions are there for callers to use.
 */
#include "resources/resource_file.h"

#include <string>

#include "engine/error_report.h"
#include "engine/text_format.h"
#include "platform/game_files.h"
#include "program/engine.h"
#include "resources/archive_member.h"
#include "resources/archive_plugin.h"
#include "resources/resource_constants.h"
#include "resources/resource_name.h"
#include "resources/temporary_copy.h"

namespace velkan {
namespace {

// A binding is "archive|plug-in"; for the plain-archive reader's name the
// program reads the archive itself instead of loading a library.
std::optional<ResourceFile> resolveThroughBinding(Engine& engine, std::string_view binding,
                                                  const std::string& workingName) {
    // Without a separator the whole binding is the archive path and the plug-in path is empty.
    // Only the first separator splits, so "a|b|c" gives "a" and "b|c".
    size_t separator = binding.find(kBindingSeparator);
    std::string archivePath(binding.substr(0, separator));
    std::string pluginPath(separator == std::string_view::npos ? ""
                                                               : binding.substr(separator + 1));
    if (baseName(pluginPath) == kPlainArchiveReader) {
        return extractPlainArchiveMember(engine, archivePath, workingName);
    }
    return extractWithArchivePlugin(engine, archivePath, pluginPath, workingName);
}

}  // namespace

std::optional<ResourceFile> findResource(Engine& engine, std::string_view name) {
    // Marked as not temporary, so releaseResource leaves the game's own file alone.
    if (auto loose = engine.gameDir.find(name)) return ResourceFile{*loose, false, {}};
    return resolveResource(engine, name);
}

std::optional<ResourceFile> resolveResource(Engine& engine, std::string_view name) {
    std::string workingName = withBackslashes(name);
    if (engine.resources.archiveMode) {
        if (auto member = findArchiveMember(engine, name)) {
            // A hit in the archive set is final: if its copy cannot be made, the result is none
            // and the bindings are not tried.
            return extractArchiveMember(engine, *member, baseName(workingName), workingName);
        }
    }
    for (const std::string& binding : engine.resources.archiveBindings) {
        if (auto file = resolveThroughBinding(engine, binding, workingName)) return file;
    }
    return std::nullopt;
}

void releaseResource(const ResourceFile& file) {
    if (file.temporary) removeCopyDirectory(file.copyDirectory);
}

void reportResourceNotFound(Engine& engine, std::string_view name) {
    reportError(engine, kLoadErrorTitle,
                formatText(kCannotOpenFileMessage, shownName(name).c_str()));
}

void reportMissingArchiveMember(Engine& engine, std::string_view name) {
    reportError(engine, kErrorTitle,
                formatText(kMissingArchiveMemberMessage, shownName(name).c_str()));
}

}  // namespace velkan
