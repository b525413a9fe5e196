/*
 * Extracts one member of a plain archive by way of the shared index cache and the common
 * extraction step.
 */
#include "resources/plain_archive.h"

#include "platform/game_files.h"
#include "program/engine.h"
#include "resources/member_extraction.h"
#include "resources/resource_name.h"

namespace velkan {

std::optional<ResourceFile> extractPlainArchiveMember(Engine& engine,
                                                      const std::string& archivePath,
                                                      std::string_view name) {
    std::string wanted = normaliseResourceName(name);
    auto path = engine.gameDir.find(archivePath);
    if (!path) return std::nullopt;
    // The format is part of the cache key, so an index parsed as Vka for the same path is never
    // returned here.
    const ArchiveIndex* index = engine.resources.archiveIndexes.get(*path, ArchiveFormat::Plain);
    if (!index) return std::nullopt;
    const ArchiveEntry* entry = index->find(wanted);
    if (!entry) return std::nullopt;
    return extractArchiveMember(engine, memberOf(*index, *entry, archivePath, *path),
                                baseName(wanted), name);
}

}  // namespace velkan
