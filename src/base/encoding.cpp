#include "base/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <type_traits>

namespace velkan {
namespace {

using IconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, decltype(&iconv_close)>;

IconvHandle openConverter(const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = nullptr;
    return {cd, &iconv_close};
}

// Converts the whole text. At a sequence that does not convert, `onFailure`
// gets its offset and the output so far, appends what stands in for it and
// returns how many bytes to skip; 0 stops the conversion.
template <typename OnFailure>
std::string convertAll(iconv_t cd, std::string_view in, OnFailure onFailure) {
    std::string out;
    char buffer[1024];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
        size_t skipped = std::min(onFailure(size_t(src - in.data()), out), srcLeft);
        if (skipped == 0) break;
        src += skipped;
        srcLeft -= skipped;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

// An unmappable or cut-off sequence is shown as `replacement`, one byte skipped.
std::string convert(std::string_view in, const char* from, const char* to,
                    std::string_view replacement) {
    IconvHandle cd = openConverter(from, to);
    if (!cd) return std::string(in);
    return convertAll(cd.get(), in, [&](size_t, std::string& out) {
        out.append(replacement);
        return size_t{1};
    });
}

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The bytes a UTF-8 sequence of this lead byte takes, 0 for no lead byte.
size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The smallest code point each sequence length may carry (shorter is overlong).
constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

std::optional<char32_t> decodeUtf8(std::string_view text, size_t& pos) {
    if (pos >= text.size()) return std::nullopt;
    unsigned char lead = static_cast<unsigned char>(text[pos]);
    size_t length = utf8SequenceLength(lead);
    if (length == 0 || pos + length > text.size()) return std::nullopt;
    if (length == 1) {
        ++pos;
        return lead;
    }
    char32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kSmallestOfLength[length] || surrogate || code > 0x10FFFF) return std::nullopt;
    pos += length;
    return code;
}

bool isValidUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        if (!decodeUtf8(text, pos)) return false;
    }
    return true;
}

bool isValidSjis(std::string_view text) {
    IconvHandle cd = openConverter("CP932", "UTF-16LE");
    if (!cd) return false;
    bool valid = true;
    convertAll(cd.get(), text, [&](size_t, std::string&) {
        valid = false;
        return size_t{0};
    });
    return valid;
}

StrictSjis utf8ToSjisStrict(std::string_view utf8) {
    StrictSjis result;
    IconvHandle cd = openConverter("UTF-8", "CP932");
    if (!cd) return result;
    result.text = convertAll(cd.get(), utf8, [&](size_t pos, std::string& out) {
        size_t next = pos;
        std::optional<char32_t> code = decodeUtf8(utf8, next);
        if (!code) next = pos + 1;  // a broken sequence goes byte by byte
        result.unwritable.push_back({out.size(), code.value_or(kReplacementCharacter)});
        out += '?';
        return next - pos;
    });
    return result;
}

std::string sjisToUtf8(std::string_view sjis) {
    return convert(sjis, "CP932", "UTF-8", "\xEF\xBF\xBD" /* U+FFFD, kept as UTF-8 bytes */);
}

std::string utf8ToSjis(std::string_view utf8) {
    return convert(utf8, "UTF-8", "CP932", "?");
}

}  // namespace velkan
