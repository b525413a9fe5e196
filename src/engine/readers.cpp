#include "engine/readers.h"

#include "engine/engine.h"
#include "engine/error_report.h"
#include "engine/text_format.h"

namespace velkan {
namespace {

constexpr const char* kSyntaxError = "構文エラー";

bool isBlank(unsigned char byte) { return byte == ' ' || byte == '\t'; }
bool isDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }
unsigned char toLower(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') ? byte - 'A' + 'a' : byte;
}

unsigned char peek(const Engine& engine) { return engine.script.current(); }
void advance(Engine& engine) { ++engine.script.scriptCursor; }

std::string readStringLiteral(Engine& engine) {
    advance(engine);
    std::string text;
    for (;;) {
        unsigned char byte = peek(engine);
        if (byte == '"') break;
        if (byte == '\n' || byte == 0) {
            // The NUL ends the script as a line end would end the line.
            reportError(engine, kSyntaxError, "文字列中に改行が有ります。");
        }
        if (text.size() == size_t(kMaxNameLength)) {
            reportError(engine, kSyntaxError, formatText("文字列が長すぎます。:%s", text.c_str()));
        }
        text += char(byte);
        advance(engine);
    }
    advance(engine);
    skipBlanks(engine);
    return text;
}

void expectClosing(Engine& engine, char closing) {
    if (peek(engine) != static_cast<unsigned char>(closing)) {
        reportError(engine, "エラー", "ファイル文字列指定は(\"ファイル名\")という形式です。");
    }
    advance(engine);
}

// Two strings follow a log condition; both are always read.
std::string chooseString(Engine& engine, bool logged) {
    std::string ifLogged = readString(engine);
    std::string otherwise = readString(engine);
    return logged ? ifLogged : otherwise;
}

// Six hexadecimal digits, the i-th given by byteAt(i), as 0xRRGGBB.
template <class ByteAt>
int32_t colourFromDigits(Engine& engine, ByteAt byteAt) {
    int32_t value = 0;
    for (int i = 0; i < 6; ++i) {
        unsigned char byte = byteAt(i);
        int digit = isDigit(byte)                    ? byte - '0'
                    : (byte >= 'a' && byte <= 'f') ? byte - 'a' + 10
                    : (byte >= 'A' && byte <= 'F') ? byte - 'A' + 10
                                                   : -1;
        if (digit < 0) {
            reportError(engine, kSyntaxError,
                        "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。");
        }
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

void skipBlanks(Engine& engine) {
    while (isBlank(peek(engine))) advance(engine);
}

void skipBlanksAndLineEnds(Engine& engine) {
    while (isBlank(peek(engine)) || peek(engine) == '\n') advance(engine);
}

void expectComma(Engine& engine) {
    skipBlanks(engine);
    if (peek(engine) != ',') {
        reportError(engine, kSyntaxError, "コンマが必要なところにコンマが有りません。");
    }
    advance(engine);
}

std::string readToken(Engine& engine) {
    skipBlanks(engine);
    std::string name;
    for (;;) {
        unsigned char byte = toLower(peek(engine));
        bool accepted = (byte >= 'a' && byte <= 'z') || byte == '_' || (!name.empty() && isDigit(byte));
        if (!accepted) break;
        if (name.size() == size_t(kMaxNameLength)) {
            reportError(engine, "命令エラー", formatText("長すぎるトークンです:%s", name.c_str()));
        }
        name += char(byte);
        advance(engine);
    }
    skipBlanks(engine);
    return name;
}

int32_t readNumber(Engine& engine) {
    skipBlanks(engine);
    if (peek(engine) == '%') {
        advance(engine);
        int number = readVariableNumber(engine);
        skipBlanks(engine);
        return engine.vars.numeric[number];
    }
    bool negative = false;
    bool signSeen = false;
    if (peek(engine) == '-' || peek(engine) == '+') {
        negative = peek(engine) == '-';
        signSeen = true;
        advance(engine);
    }
    if (isDigit(peek(engine))) {
        std::string digits;
        uint32_t value = 0;
        while (isDigit(peek(engine))) {
            if (digits.size() == size_t(kMaxNumberDigits)) {
                reportError(engine, kSyntaxError, formatText("数字が長すぎます。:%s", digits.c_str()));
            }
            digits += char(peek(engine));
            value = value * 10u + uint32_t(peek(engine) - '0');  // wraps modulo 2^32
            advance(engine);
        }
        skipBlanks(engine);
        return int32_t(negative ? 0u - value : value);
    }
    if (signSeen) return 0;
    std::string name = readToken(engine);
    for (const auto& [alias, value] : engine.vars.numericAliases) {
        if (alias == name) {
            skipBlanks(engine);
            return value;
        }
    }
    reportError(engine, kSyntaxError, "数字がくるべきところに数字がありません。");
}

std::string readString(Engine& engine) {
    skipBlanks(engine);
    switch (peek(engine)) {
        case '"': return readStringLiteral(engine);
        case '$': {
            advance(engine);
            int number = readVariableNumber(engine);
            skipBlanks(engine);
            return engine.vars.strings[number];
        }
        case '(': {
            advance(engine);
            std::string fileName = readString(engine);
            expectClosing(engine, ')');
            return chooseString(engine, engine.persist.fileLog.contains(fileName));
        }
        case '[': {
            advance(engine);
            std::string label = readLabel(engine);
            expectClosing(engine, ']');
            return chooseString(engine, engine.persist.labelLog.contains(label));
        }
        default: break;
    }
    std::string name = readToken(engine);
    for (const auto& [alias, text] : engine.vars.stringAliases) {
        if (alias == name) {
            skipBlanks(engine);
            return text;
        }
    }
    reportError(engine, kSyntaxError, "文字列が来るべきところに文字列がありません。");
}

std::string readLabel(Engine& engine) {
    skipBlanks(engine);
    unsigned char byte = peek(engine);
    if (byte == '*') {
        advance(engine);
        return readToken(engine);
    }
    if (byte == '"' || byte == '$') {
        std::string text = readString(engine);
        if (text.empty() || text[0] != '*') {
            reportError(engine, "実行時エラー",
                        "ラベル名を指定すべきところで文字列が代わりに指定されましたが、"
                        "文字列の先頭が*ではありません。");
        }
        return text.substr(1);
    }
    reportError(engine, kSyntaxError, "ラベル名が来るべきところにラベル名が来ませんでした。");
}

int32_t readColor(Engine& engine, int32_t offset) {
    return colourFromDigits(engine, [&](int i) { return engine.script.at(offset + i); });
}

int32_t readColor(Engine& engine, std::string_view text, size_t offset) {
    return colourFromDigits(engine, [&](int i) {
        size_t at = offset + size_t(i);
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
    });
}

int readVariableNumber(Engine& engine) {
    return checkVariableNumber(engine, readNumber(engine));
}

int checkVariableNumber(Engine& engine, int32_t number) {
    if (number < 0 || number >= kVariableCount) {
        reportError(engine, "エラー", formatText("変数番号%dは範囲外です。（0～%d）", number, kVariableCount - 1));
    }
    return number;
}

}  // namespace velkan
