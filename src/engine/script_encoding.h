#pragma once
#include <string>
#include <vector>

#include "base/encoding.h"

namespace velkan {

enum class ScriptEncoding { ShiftJis, Utf8 };

// A script source's text as the interpreter keeps it (Shift-JIS), and what
// it was written in.
struct DecodedSource {
    std::string text;
    ScriptEncoding encoding = ScriptEncoding::ShiftJis;
    std::vector<UnwritableCharacter> unwritable;  // offsets into text
};

// Reads the bytes as UTF-8 when they begin with a byte-order mark, or when
// they are valid UTF-8 with a non-ASCII character and not a Shift-JIS text
// (valid, and without half-width kana); as Shift-JIS, untouched, otherwise.
DecodedSource decodeScriptSource(std::string bytes);

}  // namespace velkan
