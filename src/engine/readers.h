#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace velkan {

struct ScriptEngine;

// The argument readers. Each starts at scriptCursor, consumes what it
// recognises (and, except the skip steps, the blanks after it) and leaves the
// cursor behind; anything it cannot accept is a fatal error.

void skipBlanks(ScriptEngine& engine);
void skipBlanksAndLineEnds(ScriptEngine& engine);
// Before an argument that has no AfterComma reader of its own.
void expectComma(ScriptEngine& engine);
// Whether a ',' stands next, after blanks; the cursor stays before it. For
// optional trailing arguments.
bool commaFollows(ScriptEngine& engine);

// A name of letters, digits and '_', lower-cased; empty when none starts here.
std::string readToken(ScriptEngine& engine);
int32_t readNumber(ScriptEngine& engine);
int32_t readNumberAfterComma(ScriptEngine& engine);
// At most kMaxArgumentLength bytes: a longer string variable is cut at a
// character boundary, as it would be copied into an argument buffer.
std::string readString(ScriptEngine& engine);
std::string readStringAfterComma(ScriptEngine& engine);
// A label argument, without its '*'.
std::string readLabel(ScriptEngine& engine);
// Six hexadecimal digits at `offset` as 0xRRGGBB; the cursor does not move.
int32_t readColor(ScriptEngine& engine, int32_t offset);
// "#rrggbb" at the cursor, which the caller has seen to hold '#'; the
// cursor steps past it and the blanks after.
int32_t readColourArgument(ScriptEngine& engine);
// The same rule for a colour inside a text that is not the script (a picture tag).
int32_t readColor(ScriptEngine& engine, std::string_view text, size_t offset);

// A variable number, refused unless it names a variable of the banks.
int checkedVariableNumber(ScriptEngine& engine, int32_t number);

// The variable a command writes, given as '%' or '$' and a number argument.
enum class VariableKind { Numeric, String };
struct VariableRef {
    VariableKind kind;
    int number;
};
// `message` is the command's own error for a first argument of the wrong kind.
VariableRef readDestination(ScriptEngine& engine, std::string_view message);
int readNumericDestination(ScriptEngine& engine, std::string_view message);
int readStringDestination(ScriptEngine& engine, std::string_view message);

}  // namespace velkan
