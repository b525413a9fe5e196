#pragma once
#include <string>
#include <vector>

namespace velkan::bench {

// The first `count` kanji of Shift-JIS, in code order, two bytes each.
std::vector<std::string> distinctKanji(int count);

// The Unicode character of one Shift-JIS kanji.
char32_t unicodeOf(const std::string& sjisKanji);

}  // namespace velkan::bench
