#include "engine/string_commands.h"

#include <string>

#include "engine/readers.h"
#include "engine/script_engine.h"

namespace velkan {
namespace {

bool isWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The number at the start of the text: white space, a sign, digits; 0 when
// there are none. Too many digits wrap as number arguments do.
int32_t leadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isWhiteSpace(text[i])) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10u + uint32_t(text[i] - '0');
    }
    return int32_t(negative ? 0u - value : value);
}

// `command %v, s`: v = measure(s), without the bounds pass.
void measureString(ScriptEngine& engine, const char* message,
                   int32_t (*measure)(const std::string&)) {
    int number = readNumericDestination(engine, message);
    engine.vars.numeric[number] = measure(readStringAfterComma(engine));
}

}  // namespace

void commandItoa(ScriptEngine& engine) {
    int number = readStringDestination(engine, "itoaの第一引数は文字変数です。");
    engine.vars.strings[number] = std::to_string(readNumberAfterComma(engine));
}

void commandAtoi(ScriptEngine& engine) {
    measureString(engine, "atoiの第一引数は数字変数です。", leadingNumber);
}

void commandLen(ScriptEngine& engine) {
    measureString(engine, "lenの第一引数は数字変数です。",
                  [](const std::string& text) { return int32_t(text.size()); });
}

void commandCmp(ScriptEngine& engine) {
    int number = readNumericDestination(engine, "cmpの第一引数は数字変数です。");
    std::string first = readStringAfterComma(engine);
    std::string second = readStringAfterComma(engine);
    int order = first.compare(second);  // bytes compared as unsigned char
    engine.vars.numeric[number] = order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace velkan
