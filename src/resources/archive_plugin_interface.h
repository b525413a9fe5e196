#pragma once

// The entry points an archive plug-in library exports, as the program calls
// them. Plug-ins are built against this header.
extern "C" {

// Finds `member` in the archive file `archive` (which starts at byte
// `archiveOffset` of that file) and fills the kPluginFileInfoSize-byte
// record `fileInfo`; its 32-bit field at kPluginMemberPositionOffset is the
// member's position, non-zero for a real member. 0 means found.
typedef int (*GetFileInfoEntry)(const char* archive, long archiveOffset, const char* member,
                                unsigned flags, void* fileInfo);

// Writes the member at `position` into the directory `destination` under
// its own file name. 0 means written.
typedef int (*GetFileEntry)(const char* archive, long position, const char* destination,
                            unsigned flags, void* progress, long userData);
}
