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

}  // namespace velkan
