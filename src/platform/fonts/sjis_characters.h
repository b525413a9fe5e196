#pragma once
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace velkan {

// A Shift-JIS character as a number: a single byte, or lead byte * 256 + trail byte.
using SjisCode = uint16_t;

// The characters of one text cell: one double-byte character, two single-byte
// ones, or one single-byte one.
struct CellCharacters {
    SjisCode codes[2] = {};
    int count = 0;
};
CellCharacters cellCharacters(char first, char second);
CellCharacters cellCharacters(std::string_view bytes);

// Maps one character at a time through iconv's code page 932.
class SjisDecoder {
public:
    SjisDecoder();
    ~SjisDecoder();
    SjisDecoder(const SjisDecoder&) = delete;
    SjisDecoder& operator=(const SjisDecoder&) = delete;

    // Null unless the code is exactly one character of the code page.
    std::optional<char32_t> toUnicode(SjisCode code);

private:
    iconv_t converter_;
};

}  // namespace velkan
