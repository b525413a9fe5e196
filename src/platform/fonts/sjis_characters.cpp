/*
 * Splits the bytes of a text cell into Shift-JIS codes, and turns one code at a time into Unicode
 * through an iconv converter the decoder holds for its lifetime.
 */
#include "platform/fonts/sjis_characters.h"

#include "base/encoding.h"

namespace velkan {
namespace {
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
}

CellCharacters cellCharacters(char first, char second) {
    auto lead = static_cast<unsigned char>(first);
    auto next = static_cast<unsigned char>(second);
    // Bytes 0x82 0xA0 become the single code 0x82A0, while 'A' 'B' stay two codes, 0x41 and 0x42.
    if (isSjisLeadByte(lead)) return {{SjisCode(lead << 8 | next)}, 1};
    return {{lead, next}, 2};
}

CellCharacters cellCharacters(std::string_view bytes) {
    if (bytes.size() == 1) return {{SjisCode(static_cast<unsigned char>(bytes[0]))}, 1};
    return bytes.size() == 2 ? cellCharacters(bytes[0], bytes[1]) : CellCharacters{};
}

SjisDecoder::SjisDecoder() : converter_(iconv_open("UTF-32LE", "CP932")) {}

SjisDecoder::~SjisDecoder() {
    if (converter_ != kNoConverter) iconv_close(converter_);
}

std::optional<char32_t> SjisDecoder::toUnicode(SjisCode code) {
    if (converter_ == kNoConverter) return std::nullopt;
    char bytes[2] = {char(code >> 8), char(code)};
    // A single-byte code skips the high byte, whose zero would otherwise convert as a character of
    // its own.
    char* in = code > 0xFF ? bytes : bytes + 1;
    size_t inLeft = bytes + 2 - in;
    unsigned char utf32[8];
    char* out = reinterpret_cast<char*>(utf32);
    size_t outLeft = sizeof utf32;
    size_t result = iconv(converter_, &in, &inLeft, &out, &outLeft);
    iconv(converter_, nullptr, nullptr, nullptr,
          nullptr);  // no state carries to the next character
    // One UTF-32 character fills four bytes; a pair read as two characters would fill eight and is
    // refused.
    if (result == size_t(-1) || inLeft != 0 || sizeof utf32 - outLeft != 4) return std::nullopt;
    return char32_t(utf32[0] | utf32[1] << 8 | utf32[2] << 16 | utf32[3] << 24);
}

}  // namespace velkan
