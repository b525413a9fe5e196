#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace velkan {

struct Engine;

// The argument readers. Each starts at scriptCursor, consumes what it
// recognises (and, except the skip steps, the blanks after it) and leaves the
// cursor behind; anything it cannot accept is a fatal error.

void skipBlanks(Engine& engine);
void skipBlanksAndLineEnds(Engine& engine);
// Before an argument that has no AfterComma reader of its own.
void expectComma(Engine& engine);
// Whether a ',' stands next, after blanks; the cursor stays before it. For
// optional trailing arguments.
bool commaFollows(Engine& engine);

// A name of letters, digits and '_', lower-cased; empty when none starts here.
std::string readToken(Engine& engine);
int32_t readNumber(Engine& engine);
int32_t readNumberAfterComma(Engine& engine);
// At most kMaxArgumentLength bytes: a longer string variable is cut at a
// character boundary, as it would be copied into an argument buffer.
std::string readString(Engine& engine);
std::string readStringAfterComma(Engine& engine);
// A label argument, without its '*'.
std::string readLabel(Engine& engine);
// Six hexadecimal digits at `offset` as 0xRRGGBB; the cursor does not move.
int32_t readColor(Engine& engine, int32_t offset);
// "#rrggbb" at the cursor, which the caller has seen to hold '#'; the
// cursor steps past it and the blanks after.
int32_t readColourArgument(Engine& engine);
// The same rule for a colour inside a text that is not the script (a picture tag).
int32_t readColor(Engine& engine, std::string_view text, size_t offset);

// A variable number, refused unless it names a variable of the banks.
int checkedVariableNumber(Engine& engine, int32_t number);

// The variable a command writes, given as '%' or '$' and a number argument.
enum class VariableKind { Numeric, String };
struct VariableRef {
    VariableKind kind;
    int number;
};
// `message` is the command's own error for a first argument of the wrong kind.
VariableRef readDestination(Engine& engine, std::string_view message);
int readNumericDestination(Engine& engine, std::string_view message);
int readStringDestination(Engine& engine, std::string_view message);

}  // namespace velkan
