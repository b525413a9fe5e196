#pragma once

#include "base/picture.h"
#include "resources/archive_member.h"

namespace velkan {

struct Engine;

// Pictures read in place from the archive set, without a temporary copy.
// False, no image, for a member whose bytes lie outside its archive or do not
// decode.

// A BMP member: SPB-coded or LZSS-compressed. One stored as it is ends the
// run with an error.
bool loadArchivedBmp(Engine& engine, DibImage& image, const ArchiveMember& member);
// A JPEG member: its stored bytes, whatever its kind.
bool loadJpegMember(DibImage& image, const ArchiveMember& member);

}  // namespace velkan
