#pragma once
#include <string>
#include <string_view>

namespace velkan {

// The core keeps text as Shift-JIS (code page 932) bytes; hosts, dumps and
// file systems speak UTF-8. Bytes that do not convert become U+FFFD / '?'.
std::string sjisToUtf8(std::string_view sjis);
std::string utf8ToSjis(std::string_view utf8);

// True when the byte starts a double-byte Shift-JIS character.
constexpr bool isSjisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The bytes the character at `i` of a file name takes. A lead byte takes the
// next byte along, '\' too, but never '/' or NUL, which the file system would
// read as a separator or the name's end.
constexpr size_t nameCharLength(std::string_view name, size_t i) {
    const bool pair = isSjisLeadByte(static_cast<unsigned char>(name[i])) && i + 1 < name.size() &&
                      name[i + 1] != '/' && name[i + 1] != '\0';
    return pair ? 2 : 1;
}

}  // namespace velkan
