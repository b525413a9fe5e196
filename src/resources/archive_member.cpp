/*
 * Locates a member within its archive file and reads its contents by kind. An index entry becomes
 * a self-contained `ArchiveMember`, which is then read straight from disk without the index.
 */
#include "resources/archive_member.h"

#include <algorithm>

#include "resources/archive_file.h"
#include "resources/lzss.h"
#include "resources/resource_constants.h"

namespace velkan {
namespace {

MemberContents broken() {
    return {MemberStatus::Broken, {}};
}

MemberContents decodeLzssMember(const ArchiveMember& member) {
    auto stream = readFileRange(member.archiveFile, member.offset, member.storedLength);
    if (!stream) return broken();
    // A stream may decode to less than its unpacked length, never to more
    // than its own length allows: a false length reserves no memory.
    uint64_t capacity = std::min<uint64_t>(member.unpackedLength, lzssOutputBound(stream->size()));
    std::vector<uint8_t> bytes(capacity);
    LzssResult result = decodeLzss(*stream, bytes);
    // More output than the unpacked length allows makes the member broken; less is accepted, and
    // the buffer is cut to what was written.
    if (result.overflowed) return broken();
    bytes.resize(result.written);
    return {MemberStatus::Ok, std::move(bytes)};
}

}  // namespace

ArchiveMember memberOf(const ArchiveIndex& index, const ArchiveEntry& entry,
                       std::string_view archiveName, const std::string& archiveFile) {
    return {entry.kind,
            uint64_t(index.dataStart) + entry.offset,
            entry.storedLength,
            entry.unpackedLength,
            std::string(archiveName),
            archiveFile};
}

MemberContents readArchiveMember(const ArchiveMember& member) {
    switch (member.kind) {
        case kStoredMember: {
            // Stored members go by the unpacked length; `storedLength` is not consulted.
            auto bytes = readFileRange(member.archiveFile, member.offset, member.unpackedLength);
            if (!bytes) return broken();
            return {MemberStatus::Ok, std::move(*bytes)};
        }
        case kLzssMember:
            return decodeLzssMember(member);
        case kSpbMember:
            // Nothing is read for a picture: the status tells the caller to handle it from the
            // member's location.
            return {MemberStatus::SpbPicture, {}};
        default:
            return broken();
    }
}

}  // namespace velkan
