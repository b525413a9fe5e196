#pragma once
#include <string_view>

namespace velkan {

struct CheckContext;

// Reads one command's arguments as its row's pattern (program/command_table.h)
// describes; a malformed one throws SyntaxFault.
void readArguments(CheckContext& context, std::string_view pattern);

// Whether readArguments understands the word.
bool isPatternWord(std::string_view word);

}  // namespace velkan

namespace velkan {

// The argument kinds that name something, read and checked.
void readCheckedLabel(CheckContext& context);
void readCheckedPicture(CheckContext& context);
void readCheckedFile(CheckContext& context);

}  // namespace velkan
