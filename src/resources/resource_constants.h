#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velkan {

// The archive set, searched in this order while archive mode is on.
inline constexpr std::array<std::string_view, 10> kArchiveSetFiles = {
    "arc.vka",  "arc1.vka", "arc2.vka", "arc3.vka", "arc4.vka",
    "arc5.vka", "arc6.vka", "arc7.vka", "arc8.vka", "arc9.vka"};

// Both archive formats: a 2-byte entry count and a 4-byte data start, then
// the entries back to back; every integer is big-endian.
inline constexpr size_t kArchiveHeaderSize = 6;
inline constexpr size_t kMaxMemberNameLength = 255;  // bytes before the NUL
// After the name's NUL: kind, offset, stored and unpacked length.
inline constexpr size_t kVkaEntryFieldsSize = 1 + 4 + 4 + 4;
// After the name's NUL: offset and length.
inline constexpr size_t kPlainEntryFieldsSize = 4 + 4;
inline constexpr uint32_t kMaxArchiveEntries = 0xFFFF;

// Member kinds of the archive set.
inline constexpr uint8_t kStoredMember = 0;
inline constexpr uint8_t kSpbMember = 1;  // read by the picture loader only
inline constexpr uint8_t kLzssMember = 2;

// LZSS: a 256-byte window whose first 239 bytes start as spaces; a flag bit
// 1 is followed by a literal byte, 0 by a window position and a 4-bit count
// of n, copying n + 2 bytes.
inline constexpr unsigned kLzssWindowSize = 256;
inline constexpr uint8_t kLzssWindowFill = 0x20;
inline constexpr unsigned kLzssStartPosition = 239;  // also the count of filled bytes
inline constexpr unsigned kLzssMinCopy = 2;
inline constexpr unsigned kLzssMaxCopy = 17;
inline constexpr unsigned kLzssLiteralBits = 1 + 8;
inline constexpr unsigned kLzssCopyBits = 1 + 8 + 4;

// `arc` bindings: "archive|plug-in", at most 50.
inline constexpr size_t kMaxArchiveBindings = 50;
inline constexpr char kBindingSeparator = '|';
// The plug-in name for which the plain archive is read by the program itself.
inline constexpr std::string_view kPlainArchiveReader = "pakreadr.dll";

// Plug-in libraries shared by every kind of plug-in.
inline constexpr size_t kPluginLibrarySlots = 256;

// Archive plug-ins: the record "GetFileInfo" fills, and where in it the
// member's position lies (after an 8-byte method field).
inline constexpr const char* kGetFileInfoEntry = "GetFileInfo";
inline constexpr const char* kGetFileEntry = "GetFile";
inline constexpr size_t kPluginFileInfoSize = 428;
inline constexpr size_t kPluginMemberPositionOffset = 8;
inline constexpr unsigned kPluginIgnoreCase = 0x80;

// Messages and titles.
inline constexpr const char* kErrorTitle = "エラー";
inline constexpr const char* kLoadErrorTitle = "ロードエラー";
inline constexpr const char* kCannotOpenFileMessage = "ファイル%sを開けません。";
inline constexpr const char* kMissingArchiveMemberMessage =
    "VKAアーカイブからファイル%sがみつかりません";
inline constexpr const char* kMemberNotAFileMessage = "%sが開けませんでした。";
inline constexpr const char* kTooManyPluginSettingsMessage = "SPI設定が多すぎます。";
// An archive whose member data lies outside the file or decodes wrongly.
inline constexpr const char* kBrokenMemberMessage = "アーカイブ%sのファイル%sが壊れています。";

}  // namespace velkan
