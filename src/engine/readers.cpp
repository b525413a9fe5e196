/*
 * Reads the arguments of script commands from the text at scriptCursor, which all readers share
 * and move forward. A number or string may be a literal, a variable or an alias; strings can also
 * be chosen by a log lookup, and variable numbers can nest, so the readers call one another. They
 * skip blanks before an argument and usually after it, which lets callers test the next byte
 * directly. Bad input goes to reportError, which does not return, so several readers end with that
 * call instead of a return.
 */
#include "engine/readers.h"

#include "base/encoding.h"
#include "engine/error_report.h"
#include "engine/script_engine.h"
#include "engine/script_messages.h"
#include "engine/text_format.h"

namespace velkan {
namespace {

constexpr const char* kSyntaxError = "構文エラー";
constexpr int kColorDigits = 6;

bool isBlank(unsigned char byte) {
    return byte == ' ' || byte == '\t';
}
bool isDigit(unsigned char byte) {
    return byte >= '0' && byte <= '9';
}
unsigned char toLower(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') ? byte - 'A' + 'a' : byte;
}

unsigned char peek(const ScriptEngine& engine) {
    return engine.script.current();
}
void advance(ScriptEngine& engine) {
    ++engine.script.scriptCursor;
}

// Expects the cursor on the opening quote. There are no escapes: the next quote byte ends the
// text.
std::string readStringLiteral(ScriptEngine& engine) {
    advance(engine);
    std::string text;
    for (;;) {
        unsigned char byte = peek(engine);
        if (byte == '"') break;
        if (byte == '\n' || byte == 0) {
            // The NUL ends the script as a line end would end the line.
            reportError(engine, kSyntaxError, kStringHasLineEndMessage);
        }
        // Checked after the closing quote, so a literal of exactly 254 bytes passes and a 255th
        // byte is an error.
        if (text.size() == size_t(kMaxNameLength)) {
            reportError(engine, kSyntaxError, formatText(kStringTooLongMessage, text.c_str()));
        }
        text += char(byte);
        advance(engine);
    }
    advance(engine);
    skipBlanks(engine);
    return text;
}

// What fits an argument buffer, without splitting a double-byte character.
std::string asArgument(const std::string& text) {
    if (text.size() <= size_t(kMaxArgumentLength)) return text;
    size_t end = 0;
    for (;;) {
        size_t step = isSjisLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        // If a double-byte character starts at offset 254, it would need 256 bytes, so the result
        // ends at 254.
        if (end + step > size_t(kMaxArgumentLength)) break;
        end += step;
    }
    return text.substr(0, end);
}

// The number after a '%' or '$' marker, which may itself be %n or an alias.
int readVariableNumber(ScriptEngine& engine) {
    advance(engine);
    // If %5 holds 12, then `%%5` yields variable 12. The range check here lets callers index the
    // variable tables directly.
    return checkedVariableNumber(engine, readNumber(engine));
}

// Skips no blanks itself; readString and readLabel have already passed those before the bracket.
void expectClosing(ScriptEngine& engine, char closing) {
    if (peek(engine) != static_cast<unsigned char>(closing)) {
        reportError(engine, "エラー", kFileStringFormMessage);
    }
    advance(engine);
}

// Two strings follow a log condition; both are always read.
std::string chooseString(ScriptEngine& engine, bool logged) {
    std::string ifLogged = readString(engine);
    std::string otherwise = readString(engine);
    return logged ? ifLogged : otherwise;
}

// The first match wins. Names from readToken are lower case, so an alias stored with capitals
// would not be found.
template <typename Value>
const Value* findAlias(const std::vector<std::pair<std::string, Value>>& aliases,
                       const std::string& name) {
    for (const auto& [alias, value] : aliases) {
        if (alias == name) return &value;
    }
    return nullptr;
}

int hexDigit(unsigned char byte) {
    if (isDigit(byte)) return byte - '0';
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    return -1;
}

// Six hexadecimal digits, the i-th given by byteAt(i), as 0xRRGGBB.
template <class ByteAt>
int32_t colourFromDigits(ScriptEngine& engine, ByteAt byteAt) {
    int32_t value = 0;
    for (int i = 0; i < kColorDigits; ++i) {
        int digit = hexDigit(byteAt(i));
        // A NUL is not a digit either, so reading stops there instead of running past the end of
        // the script.
        if (digit < 0) {
            reportError(engine, kSyntaxError, kColourFormMessage);
        }
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

void skipBlanks(ScriptEngine& engine) {
    while (isBlank(peek(engine))) advance(engine);
}

void skipBlanksAndLineEnds(ScriptEngine& engine) {
    while (isBlank(peek(engine)) || peek(engine) == '\n') advance(engine);
}

void expectComma(ScriptEngine& engine) {
    skipBlanks(engine);
    if (peek(engine) != ',') {
        reportError(engine, kSyntaxError, kCommaMissingMessage);
    }
    advance(engine);
}

// Consumes blanks but not the comma, so an optional argument can be tested for and then read with
// expectComma.
bool commaFollows(ScriptEngine& engine) {
    skipBlanks(engine);
    return peek(engine) == ',';
}

int32_t readNumberAfterComma(ScriptEngine& engine) {
    expectComma(engine);
    return readNumber(engine);
}

std::string readStringAfterComma(ScriptEngine& engine) {
    expectComma(engine);
    return readString(engine);
}

// The name's extent is found first and copied once: every command line
// starts with a name.
std::string readToken(ScriptEngine& engine) {
    skipBlanks(engine);
    const ScriptStore& script = engine.script;
    const int32_t start = script.scriptCursor;
    int32_t end = start;
    // A digit is accepted only after the first byte, so an empty name comes back when the cursor
    // is on a number or a symbol; callers must handle that.
    auto accepted = [&](unsigned char byte) {
        byte = toLower(byte);
        return (byte >= 'a' && byte <= 'z') || byte == '_' || (end > start && isDigit(byte));
    };
    while (end - start <= kMaxNameLength && accepted(script.at(end))) ++end;
    std::string name(script.text, size_t(start), size_t(end - start));
    for (char& c : name) c = char(toLower(static_cast<unsigned char>(c)));
    // Moved before the length check so that the excerpt in the error message includes the name.
    engine.script.scriptCursor = end;
    // The loop takes at most 255 bytes, one more than allowed, which is enough to tell that the
    // name is too long.
    if (name.size() > size_t(kMaxNameLength)) {
        reportError(engine, "命令エラー", formatText(kTokenTooLongMessage, name.c_str()));
    }
    skipBlanks(engine);
    return name;
}

int32_t readNumber(ScriptEngine& engine) {
    skipBlanks(engine);
    if (peek(engine) == '%') {
        int number = readVariableNumber(engine);
        skipBlanks(engine);
        return engine.vars.numeric[number];
    }
    bool negative = peek(engine) == '-';
    bool signed_ = negative || peek(engine) == '+';
    if (signed_) advance(engine);
    if (isDigit(peek(engine))) {
        int digits = 0;
        uint32_t value = 0;
        int32_t start = engine.script.scriptCursor;
        for (; isDigit(peek(engine)); advance(engine)) {
            // Leading zeros count as digits too; the 19th digit is the error, and the message
            // shows the first 18.
            if (++digits > kMaxNumberDigits) {
                std::string shown = engine.script.text.substr(start, kMaxNumberDigits);
                reportError(engine, kSyntaxError, formatText(kNumberTooLongMessage, shown.c_str()));
            }
            value = value * 10u + uint32_t(peek(engine) - '0');  // wraps modulo 2^32
        }
        skipBlanks(engine);
        // Negated while unsigned, so there is no signed overflow: "-5" becomes 4294967291 and then
        // -5, and "4294967295" also reads as -1.
        return int32_t(negative ? 0u - value : value);
    }
    // A sign must touch its digits; otherwise the result is 0 and the cursor stays just after the
    // sign.
    if (signed_) return 0;
    std::string name = readToken(engine);
    if (const int32_t* value = findAlias(engine.vars.numericAliases, name)) return *value;
    reportError(engine, kSyntaxError, kNumberMissingMessage);
}

std::string readString(ScriptEngine& engine) {
    skipBlanks(engine);
    switch (peek(engine)) {
        case '"':
            return readStringLiteral(engine);
        case '$': {
            int number = readVariableNumber(engine);
            skipBlanks(engine);
            // Variable text may be longer than an argument, so it is cut here; alias text below is
            // returned whole.
            return asArgument(engine.vars.strings[number]);
        }
        case '(': {
            advance(engine);
            std::string fileName = readString(engine);
            expectClosing(engine, ')');
            // The file name is read before the two strings, and the log decides which of them is
            // returned.
            return chooseString(engine, engine.fileLog.contains(fileName));
        }
        case '[': {
            advance(engine);
            std::string label = readLabel(engine);
            expectClosing(engine, ']');
            return chooseString(engine, engine.labelLog.contains(label));
        }
        default:
            break;
    }
    std::string name = readToken(engine);
    if (const std::string* text = findAlias(engine.vars.stringAliases, name)) return *text;
    reportError(engine, kSyntaxError, kStringMissingMessage);
}

// A name after '*' comes back in lower case, while one from a string keeps its case and may hold
// bytes readToken would refuse. findLabel and the label log each fold case themselves.
std::string readLabel(ScriptEngine& engine) {
    skipBlanks(engine);
    unsigned char byte = peek(engine);
    if (byte == '*') {
        advance(engine);
        return readToken(engine);
    }
    if (byte == '"' || byte == '$') {
        std::string text = readString(engine);
        if (text.empty() || text[0] != '*') {
            reportError(engine, "実行時エラー", kLabelStringMessage);
        }
        return text.substr(1);
    }
    reportError(engine, kSyntaxError, kLabelMissingMessage);
}

// Leaves the cursor alone; the offset is absolute within the script.
int32_t readColor(ScriptEngine& engine, int32_t offset) {
    return colourFromDigits(engine, [&](int i) { return engine.script.at(offset + i); });
}

// The cursor must be on the single byte before the six digits; that byte is stepped over without
// being checked.
int32_t readColourArgument(ScriptEngine& engine) {
    int32_t colour = readColor(engine, engine.script.scriptCursor + 1);
    engine.script.scriptCursor += 1 + kColorDigits;
    skipBlanks(engine);
    return colour;
}

int32_t readColor(ScriptEngine& engine, std::string_view text, size_t offset) {
    return colourFromDigits(engine, [&](int i) {
        size_t at = offset + size_t(i);
        // An offset past the end yields 0, which is no hexadecimal digit, so short text is
        // reported as a malformed colour.
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
    });
}

int checkedVariableNumber(ScriptEngine& engine, int32_t number) {
    // Valid numbers are 0 to 4095; negative ones can arrive here from a nested variable.
    if (number < 0 || number >= kVariableCount) {
        reportError(engine, "エラー",
                    formatText(kVariableRangeMessage, number, kVariableCount - 1));
    }
    return number;
}

// Returns which variable to write, not its value. The caller supplies the message for a missing
// marker, while a bad number gets the general range error.
VariableRef readDestination(ScriptEngine& engine, std::string_view message) {
    skipBlanks(engine);
    unsigned char byte = peek(engine);
    if (byte != '%' && byte != '$') reportError(engine, kSyntaxError, message);
    VariableKind kind = byte == '%' ? VariableKind::Numeric : VariableKind::String;
    return {kind, readVariableNumber(engine)};
}

int readNumericDestination(ScriptEngine& engine, std::string_view message) {
    skipBlanks(engine);
    if (peek(engine) != '%') reportError(engine, kSyntaxError, message);
    return readVariableNumber(engine);
}

int readStringDestination(ScriptEngine& engine, std::string_view message) {
    skipBlanks(engine);
    if (peek(engine) != '$') reportError(engine, kSyntaxError, message);
    return readVariableNumber(engine);
}

}  // namespace velkan
