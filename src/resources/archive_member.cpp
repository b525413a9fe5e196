/*
 * Looks a name up in the archive set or in one plain archive, reads the member's bytes and writes
 * them out as a temporary copy. Both lookups get their index from the engine's shared cache, and
 * memberOf turns the entry found into an ArchiveMember that needs no index any more.
 * readArchiveMember turns that into bytes and a status without reporting anything;
 * extractArchiveMember is the step that turns a bad status into an error message.
 */
#include "resources/archive_member.h"

#include <algorithm>
#include <string>

#include "engine/error_report.h"
#include "engine/text_format.h"
#include "platform/game_files.h"
#include "program/engine.h"
#include "resources/archive_file.h"
#include "resources/lzss.h"
#include "resources/resource_constants.h"
#include "resources/resource_name.h"
#include "resources/temporary_copy.h"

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
    // Example: a 13-byte stream has 104 bits, room for 8 copies of 17 bytes, so the bound is 137
    // bytes even when the entry claims gigabytes.
    std::vector<uint8_t> bytes(capacity);
    LzssResult result = decodeLzss(*stream, bytes);
    // The stream's own bound cannot be exceeded, so an overflow means the entry's unpacked length
    // is too small. Decoding to fewer bytes is accepted, and the buffer is cut to what was
    // written.
    if (result.overflowed) return broken();
    bytes.resize(result.written);
    return {MemberStatus::Ok, std::move(bytes)};
}

}  // namespace

ArchiveMember memberOf(const ArchiveIndex& index, const ArchiveEntry& entry,
                       std::string_view archiveName, const std::string& archiveFile) {
    // Widened before adding: a data start of 0x20 and an offset of 0xFFFFFFF0 would wrap to 0x10
    // in 32 bits and point back near the file's beginning.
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
            // The unpacked length alone decides how much is read here; storedLength plays no part.
            auto bytes = readFileRange(member.archiveFile, member.offset, member.unpackedLength);
            if (!bytes) return broken();
            return {MemberStatus::Ok, std::move(*bytes)};
        }
        case kLzssMember:
            return decodeLzssMember(member);
        case kSpbMember:
            return {MemberStatus::SpbPicture, {}};
        default:
            return broken();
    }
}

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
        // Checked after the lookup, so entries read before the index broke off can still be found,
        // but later archives are not searched.
        if (!index->complete) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ResourceFile> extractArchiveMember(Engine& engine, const ArchiveMember& member,
                                                 std::string_view baseName,
                                                 std::string_view requestName) {
    MemberContents contents = readArchiveMember(member);
    std::string shown = shownName(requestName);
    switch (contents.status) {
        case MemberStatus::SpbPicture:
            // There is no break after either report, so the write below is kept for Ok members
            // only as long as reportError does not return.
            reportError(engine, kErrorTitle, formatText(kMemberNotAFileMessage, shown.c_str()));
        case MemberStatus::Broken:
            reportError(engine, kErrorTitle,
                        formatText(kBrokenMemberMessage, shownName(member.archiveName).c_str(),
                                   shown.c_str()));
        case MemberStatus::Ok:
            break;
    }
    return writeTemporaryCopy(engine, baseName, contents.bytes);
}

std::optional<ResourceFile> extractPlainArchiveMember(Engine& engine,
                                                      const std::string& archivePath,
                                                      std::string_view name) {
    std::string wanted = normaliseResourceName(name);
    auto path = engine.gameDir.find(archivePath);
    if (!path) return std::nullopt;
    const ArchiveIndex* index = engine.resources.archiveIndexes.get(*path, ArchiveFormat::Plain);
    if (!index) return std::nullopt;
    const ArchiveEntry* entry = index->find(wanted);
    if (!entry) return std::nullopt;
    return extractArchiveMember(engine, memberOf(*index, *entry, archivePath, *path),
                                baseName(wanted), name);
}

}  // namespace velkan
