#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resources/archive_index.h"

namespace velkan {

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

}  // namespace velkan
