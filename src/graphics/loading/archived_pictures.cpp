/*
 * Turns one archive member into an image, choosing the route by how the member is stored. SPB and
 * JPEG bytes go from the archive straight to their decoder, while other BMP members are unpacked
 * in memory first and then read as a BMP.
 */
#include "graphics/loading/archived_pictures.h"

#include "engine/error_report.h"
#include "graphics/codecs/bmp_reader.h"
#include "graphics/codecs/jpeg_decoder.h"
#include "graphics/codecs/spb_decoder.h"
#include "graphics/graphics_constants.h"
#include "program/engine.h"
#include "resources/archive_file.h"
#include "resources/resource_constants.h"

namespace velkan {
namespace {

// A failed read returns false before the decoder is called, so the image stays as the caller
// passed it.
bool decodeStoredBytes(DibImage& image, const ArchiveMember& member, PictureDecoder decode) {
    auto bytes = readFileRange(member.archiveFile, member.offset, member.storedLength);
    return bytes && decode(image, *bytes);
}

}  // namespace

bool loadArchivedBmp(Engine& engine, DibImage& image, const ArchiveMember& member) {
    releaseImage(image);
    if (member.kind == kStoredMember)
        reportError(engine, kErrorTitle, kUncompressedBmpMemberMessage);
    if (member.kind == kSpbMember) return decodeStoredBytes(image, member, decodeSpb);
    MemberContents contents = readArchiveMember(member);
    return contents.status == MemberStatus::Ok && loadBmpMemory(image, contents.bytes);
}

bool loadJpegMember(DibImage& image, const ArchiveMember& member) {
    return decodeStoredBytes(image, member, loadJpegMemory);
}

}  // namespace velkan
