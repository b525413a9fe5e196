#pragma once
#include <string_view>

namespace velkan {

// What follows a drawn cell in its piece.
struct LookAhead {
    int pulledCharacters = 0;  // characters that must move with the next one (P)
    std::string_view next;     // the first double-byte character after the cell, or empty
    bool waitFollows = false;  // an '@' or '\' comes before any double-byte character
};

// Scans the piece from `from` (the byte after the cell) by the line-breaking
// rules: opening brackets may not end a line, closing marks may not begin one.
LookAhead lookAhead(std::string_view piece, size_t from);

// The characters that must move with the next one in a choice text, whose
// rule takes an opening bracket and a closing mark right after it in one step.
int choicePulledCharacters(std::string_view text, size_t from);

// Whether a two-byte character is one of a string of two-byte characters.
bool isAmongCharacters(std::string_view set, std::string_view character);

}  // namespace velkan
