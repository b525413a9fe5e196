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
void expectComma(Engine& engine);

// A name of letters, digits and '_', lower-cased; empty when none starts here.
std::string readToken(Engine& engine);
int32_t readNumber(Engine& engine);
std::string readString(Engine& engine);
// A label argument, without its '*'.
std::string readLabel(Engine& engine);
// Six hexadecimal digits at `offset` as 0xRRGGBB; the cursor does not move.
int32_t readColor(Engine& engine, int32_t offset);
// The same rule for a colour inside a text that is not the script (a picture tag).
int32_t readColor(Engine& engine, std::string_view text, size_t offset);

// The variable number after '%' or '$', checked against the banks.
int readVariableNumber(Engine& engine);
// A variable number found elsewhere, checked the same way.
int checkVariableNumber(Engine& engine, int32_t number);

}  // namespace velkan
