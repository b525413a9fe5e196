/*
 * Reads the basic pieces of script syntax at one cursor: words, numbers, strings, labels, colours
 * and variables. A value written out or held by an alias is returned, while one that depends on a
 * variable comes back empty, meaning valid syntax but unknown until a run. Bad syntax throws a
 * SyntaxFault and leaves the cursor where reading stopped, which is where the walk reports it.
 */
#include "check/syntax_reader.h"

#include "engine/limits.h"
#include "engine/script_messages.h"
#include "engine/script_store.h"
#include "engine/text_format.h"

namespace velkan {
namespace {

constexpr int kColourDigits = 6;

bool isBlank(unsigned char byte) {
    return byte == ' ' || byte == '\t';
}
bool isDigit(unsigned char byte) {
    return byte >= '0' && byte <= '9';
}
bool isHexDigit(unsigned char byte) {
    return isDigit(byte) || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
}
unsigned char toLower(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') ? byte - 'A' + 'a' : byte;
}

[[noreturn]] void fault(std::string message) {
    throw SyntaxFault{std::move(message)};
}

}  // namespace

SyntaxReader::SyntaxReader(const ScriptStore& script, const ScriptAliases& aliases)
    : script_(script), aliases_(aliases) {}

unsigned char SyntaxReader::peek() const {
    return script_.at(cursor);
}

unsigned char SyntaxReader::peekAt(int32_t offset) const {
    return script_.at(offset);
}

void SyntaxReader::skipToLineEnd() {
    while (peek() != '\n' && peek() != 0) advance();
}

void SyntaxReader::skipBlanks() {
    while (isBlank(peek())) advance();
}

void SyntaxReader::skipBlanksAndLineEnds() {
    while (isBlank(peek()) || peek() == '\n') advance();
}

void SyntaxReader::expectComma() {
    skipBlanks();
    if (peek() != ',') fault(kCommaMissingMessage);
    advance();
}

bool SyntaxReader::commaFollows() {
    skipBlanks();
    return peek() == ',';
}

bool SyntaxReader::take(char byte) {
    if (peek() != static_cast<unsigned char>(byte)) return false;
    advance();
    return true;
}

std::string SyntaxReader::readToken() {
    skipBlanks();
    std::string name;
    for (;;) {
        unsigned char byte = toLower(peek());
        // A digit cannot open a word, so `5a` yields an empty name and leaves the cursor on the 5.
        bool accepted =
            (byte >= 'a' && byte <= 'z') || byte == '_' || (!name.empty() && isDigit(byte));
        // One character past kMaxNameLength is let in, which is how the check below tells a name
        // that is too long from one that just fits.
        if (!accepted || name.size() > size_t(kMaxNameLength)) break;
        name += char(byte);
        advance();
    }
    if (name.size() > size_t(kMaxNameLength)) {
        fault(formatText(kTokenTooLongMessage, name.c_str()));
    }
    skipBlanks();
    return name;
}

void SyntaxReader::readVariableNumber() {
    advance();
    KnownNumber number = readNumber();
    // For `%%3` the inner 3 is checked against the range, but the outer number is whatever
    // variable 3 holds, so it is unknown and passes.
    if (number && (*number < 0 || *number >= kVariableCount)) {
        fault(formatText(kVariableRangeMessage, *number, kVariableCount - 1));
    }
}

KnownNumber SyntaxReader::readNumber() {
    skipBlanks();
    if (peek() == '%') {
        readVariableNumber();
        skipBlanks();
        return std::nullopt;
    }
    bool negative = peek() == '-';
    bool signed_ = negative || peek() == '+';
    if (signed_) advance();
    if (isDigit(peek())) {
        const int32_t start = cursor;
        uint32_t value = 0;
        for (int digits = 1; isDigit(peek()); ++digits, advance()) {
            // The first digit over the limit faults, and the message shows the digits before it.
            if (digits > kMaxNumberDigits) {
                std::string shown = script_.text.substr(size_t(start), kMaxNumberDigits);
                fault(formatText(kNumberTooLongMessage, shown.c_str()));
            }
            value = value * 10u + uint32_t(peek() - '0');
        }
        skipBlanks();
        // Unsigned arithmetic wraps where signed overflow would be undefined: for -5, 0 - 5 gives
        // 4294967291, which is -5 as int32_t.
        return int32_t(negative ? 0u - value : value);
    }
    // A sign without digits counts as 0 and is not looked up as an alias.
    if (signed_) return 0;
    auto alias = aliases_.numeric.find(readToken());
    if (alias == aliases_.numeric.end()) fault(kNumberMissingMessage);
    return alias->second;
}

KnownText SyntaxReader::readStringLiteral() {
    advance();
    std::string text;
    while (peek() != '"') {
        if (peek() == '\n' || peek() == 0) fault(kStringHasLineEndMessage);
        // Tested before the byte is added, so a text of exactly kMaxNameLength bytes still passes
        // if its closing quote comes next.
        if (text.size() == size_t(kMaxNameLength)) {
            fault(formatText(kStringTooLongMessage, text.c_str()));
        }
        text += char(peek());
        advance();
    }
    advance();
    skipBlanks();
    return text;
}

void SyntaxReader::expectClosing(char closing) {
    if (peek() != static_cast<unsigned char>(closing)) fault(kFileStringFormMessage);
    advance();
}

KnownText SyntaxReader::readString() {
    skipBlanks();
    switch (peek()) {
        case '"':
            return readStringLiteral();
        case '$':
            readVariableNumber();
            skipBlanks();
            return std::nullopt;
        case '(':
            advance();
            // In `("a.bmp") "x" "y"` both strings after the bracket must be there, with no comma
            // between them, though the result stays unknown.
            readString();
            expectClosing(')');
            readString();
            readString();
            return std::nullopt;
        case '[':
            advance();
            readLabel();
            expectClosing(']');
            readString();
            readString();
            return std::nullopt;
        default:
            break;
    }
    auto alias = aliases_.strings.find(readToken());
    if (alias == aliases_.strings.end()) fault(kStringMissingMessage);
    return alias->second;
}

KnownText SyntaxReader::readLabel() {
    skipBlanks();
    if (take('*')) return readToken();
    if (peek() != '"' && peek() != '$') fault(kLabelMissingMessage);
    KnownText text = readString();
    if (!text) return std::nullopt;
    if (text->empty() || (*text)[0] != '*') fault(kLabelStringMessage);
    // `"*start"` gives `start`, as the bare `*start` does, but only the bare form is put in lower
    // case.
    return text->substr(1);
}

void SyntaxReader::readColour() {
    // Offsets count from the '#' under the cursor: for `#ff8000` bytes 1 to 6 are tested, then the
    // cursor moves 7. The first bad byte faults, so the test does not run past a line end.
    for (int i = 1; i <= kColourDigits; ++i) {
        if (!isHexDigit(peekAt(cursor + i))) fault(kColourFormMessage);
    }
    cursor += 1 + kColourDigits;
    skipBlanks();
}

VariableKind SyntaxReader::readDestination(std::string_view message) {
    skipBlanks();
    // The caller's message covers only a missing sign; a bad variable number faults with its own.
    if (peek() != '%' && peek() != '$') fault(std::string(message));
    VariableKind kind = peek() == '%' ? VariableKind::Numeric : VariableKind::String;
    readVariableNumber();
    return kind;
}

void SyntaxReader::readNumericDestination(std::string_view message) {
    skipBlanks();
    if (peek() != '%') fault(std::string(message));
    readVariableNumber();
}

void SyntaxReader::readStringDestination(std::string_view message) {
    skipBlanks();
    if (peek() != '$') fault(std::string(message));
    readVariableNumber();
}

}  // namespace velkan
