#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkan {

// The core keeps text as Shift-JIS (code page 932) bytes; hosts, dumps and
// file systems speak UTF-8. Bytes that do not convert become U+FFFD / '?'.
std::string sjisToUtf8(std::string_view sjis);
std::string utf8ToSjis(std::string_view utf8);

// True when the byte starts a double-byte Shift-JIS character.
constexpr bool isSjisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The code point of the UTF-8 sequence at pos, moving pos past it; nothing
// (pos unmoved) for a broken, overlong or surrogate sequence.
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& pos);

// True when every byte sequence of the text is well-formed.
bool isValidUtf8(std::string_view text);
bool isValidSjis(std::string_view text);

// A character of a UTF-8 text that Shift-JIS cannot hold, and where its
// stand-in '?' ended up in the converted text.
struct UnwritableCharacter {
    size_t offset = 0;
    char32_t codePoint = 0;
};

// UTF-8 to Shift-JIS without losing track of what did not convert.
struct StrictSjis {
    std::string text;
    std::vector<UnwritableCharacter> unwritable;
};
StrictSjis utf8ToSjisStrict(std::string_view utf8);

// The bytes the character at `i` of a file name takes. A lead byte takes the
// next byte along, '\' too, but never '/' or NUL, which the file system would
// read as a separator or the name's end.
constexpr size_t nameCharLength(std::string_view name, size_t i) {
    const bool pair = isSjisLeadByte(static_cast<unsigned char>(name[i])) && i + 1 < name.size() &&
                      name[i + 1] != '/' && name[i + 1] != '\0';
    return pair ? 2 : 1;
}

}  // namespace velkan
