#include "engine/script_encoding.h"

#include <algorithm>

namespace velkan {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool holdsNonAscii(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

constexpr unsigned char kFirstHalfWidthKana = 0xA1;
constexpr unsigned char kLastHalfWidthKana = 0xDF;

bool holdsHalfWidthKana(std::string_view sjis) {
    for (size_t i = 0; i < sjis.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(sjis[i]);
        if (isSjisLeadByte(byte)) {
            ++i;
        } else if (byte >= kFirstHalfWidthKana && byte <= kLastHalfWidthKana) {
            return true;
        }
    }
    return false;
}

// Japanese in UTF-8 is often valid Shift-JIS too, but then reads as kanji
// strewn with half-width kana (its continuation bytes), which a Shift-JIS
// author hardly writes; a real Shift-JIS text is hardly ever valid UTF-8.
bool readsAsShiftJis(std::string_view bytes) {
    return isValidSjis(bytes) && !holdsHalfWidthKana(bytes);
}

bool isUtf8Script(std::string_view bytes) {
    return isValidUtf8(bytes) && holdsNonAscii(bytes) && !readsAsShiftJis(bytes);
}

}  // namespace

DecodedSource decodeScriptSource(std::string bytes) {
    std::string_view text = bytes;
    bool marked = text.starts_with(kUtf8ByteOrderMark);
    if (marked) text.remove_prefix(kUtf8ByteOrderMark.size());
    if (!marked && !isUtf8Script(text)) return {std::move(bytes), ScriptEncoding::ShiftJis, {}};
    StrictSjis sjis = utf8ToSjisStrict(text);
    return {std::move(sjis.text), ScriptEncoding::Utf8, std::move(sjis.unwritable)};
}

}  // namespace velkan
