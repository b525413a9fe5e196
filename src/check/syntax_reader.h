#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/readers.h"

namespace velkan {

struct ScriptStore;

// A malformed argument, with the text the interpreter would stop with.
struct SyntaxFault {
    std::string message;
};

// The aliases the definition block has made so far, with their values.
struct ScriptAliases {
    std::unordered_map<std::string, int32_t> numeric;
    std::unordered_map<std::string, std::string> strings;
};

// What an argument holds when the script alone tells (a literal or an
// alias); none when it comes from a variable.
using KnownNumber = std::optional<int32_t>;
using KnownText = std::optional<std::string>;

// The argument readers' twin for checking: the same syntax and the same
// messages, on its own cursor, without reading a variable's value. A fault
// throws SyntaxFault with the cursor where the interpreter would stand.
class SyntaxReader {
public:
    SyntaxReader(const ScriptStore& script, const ScriptAliases& aliases);

    int32_t cursor = 0;
    unsigned char peek() const;
    unsigned char peekAt(int32_t offset) const;
    void advance() { ++cursor; }
    void skipToLineEnd();

    void skipBlanks();
    void skipBlanksAndLineEnds();
    void expectComma();
    bool commaFollows();
    // Steps over the byte at the cursor when it is `byte`.
    bool take(char byte);

    std::string readToken();
    KnownNumber readNumber();
    KnownText readString();
    // Without its '*'.
    KnownText readLabel();
    // '#' and six hexadecimal digits.
    void readColour();
    VariableKind readDestination(std::string_view message);
    void readNumericDestination(std::string_view message);
    void readStringDestination(std::string_view message);

private:
    const ScriptStore& script_;
    const ScriptAliases& aliases_;

    KnownText readStringLiteral();
    void readVariableNumber();
    void expectClosing(char closing);
};

}  // namespace velkan
