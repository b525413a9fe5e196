/*
 * Walks the archive set in its fixed order and looks the name up in each index, which the engine's
 * cache supplies. The first hit ends the walk, so an earlier archive hides the same name in a
 * later one.
 */
#include "resources/vka_archive.h"

#include "platform/game_files.h"
#include "program/engine.h"
#include "resources/resource_constants.h"
#include "resources/resource_name.h"

namespace velkan {

std::optional<ArchiveMember> findArchiveMember(Engine& engine, std::string_view name) {
    std::string wanted = normaliseResourceName(name);
    for (std::string_view archiveName : kArchiveSetFiles) {
        auto path = engine.gameDir.find(archiveName);
        if (!path) return std::nullopt;
        const ArchiveIndex* index = engine.resources.archiveIndexes.get(*path, ArchiveFormat::Vka);
        if (!index) return std::nullopt;
        if (const ArchiveEntry* entry = index->find(wanted)) {
            return memberOf(*index, *entry, archiveName, *path);
        }
        // Tested after the lookup, so entries read before the index broke off can still be found.
        if (!index->complete) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace velkan
