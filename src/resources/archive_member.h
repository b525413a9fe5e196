#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/archive_index.h"
#include "resources/resource_file.h"

namespace velkan {

struct Engine;

// A member found in an archive, located in its file.
struct ArchiveMember {
    uint8_t kind = 0;
    uint64_t offset = 0;  // absolute: data start + entry offset
    uint32_t storedLength = 0;
    uint32_t unpackedLength = 0;
    std::string archiveName;  // as the game names it: "arc.vka" ... or an `arc` path
    std::string archiveFile;  // where that is on disk
};

ArchiveMember memberOf(const ArchiveIndex& index, const ArchiveEntry& entry,
                       std::string_view archiveName, const std::string& archiveFile);

enum class MemberStatus { Ok, SpbPicture, Broken };

struct MemberContents {
    MemberStatus status = MemberStatus::Broken;
    std::vector<uint8_t> bytes;
};

// What the member holds as a file: a stored member's unpacked length of
// bytes, an LZSS member decoded. SPB pictures are no file; a member whose
// bytes lie outside the archive, whose stream decodes past its unpacked
// length, or whose kind is unknown is broken.
MemberContents readArchiveMember(const ArchiveMember& member);

// The member `name` of the archive set "arc.vka", "arc1.vka" ... "arc9.vka":
// the first archive and the first entry whose name is the name's lookup
// form. The search ends at the first archive file that is missing, cannot
// be read, or has an index that ends early. Reports nothing.
std::optional<ArchiveMember> findArchiveMember(Engine& engine, std::string_view name);

// A temporary copy, named after `baseName`, of what the member holds. An SPB
// picture or a broken member ends the run with an error that shows
// `requestName`. None when the copy cannot be made.
std::optional<ResourceFile> extractArchiveMember(Engine& engine, const ArchiveMember& member,
                                                 std::string_view baseName,
                                                 std::string_view requestName);

// The member `name` of the plain archive `archivePath` (a game file name),
// copied into tempDir under the base name of the name's lookup form. None
// when the archive cannot be read or does not hold it; a member whose bytes
// lie outside the archive ends the run with an error.
std::optional<ResourceFile> extractPlainArchiveMember(Engine& engine,
                                                      const std::string& archivePath,
                                                      std::string_view name);

}  // namespace velkan
