/*
 * Answers script lookups of stored settings with a string. The INI command loads the whole file
 * and scans it line by line for the section and key; the registry command reads its arguments and
 * clears the destination.
 */
#include "commands/lookup_commands.h"

#include <algorithm>

#include "engine/readers.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr size_t kValueLength = 255;

std::string_view trim(std::string_view text) {
    size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view unquote(std::string_view value) {
    // The length test leaves a lone quote as it stands, since that character is both the first and
    // the last.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

std::string iniValue(std::string_view text, std::string_view section, std::string_view key) {
    bool inSection = false;
    while (!text.empty()) {
        // The last line may lack a newline; find then gives npos and the minimum turns it into the
        // end of the text. For CRLF files the trim removes the carriage return.
        size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.starts_with('[')) {
            size_t close = line.find(']');
            // A header without a closing bracket also ends the current section. For "[ Main ]" the
            // bracket is at 7, so six characters from 1 are taken and trimmed to "Main".
            inSection = close != std::string_view::npos &&
                        sameIgnoringCase(trim(line.substr(1, close - 1)), trim(section));
            continue;
        }
        // The first equals sign divides the line, so "a = b=c" gives the key "a" and the value
        // "b=c".
        size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) continue;
        if (!sameIgnoringCase(trim(line.substr(0, equals)), trim(key))) continue;
        // Trimming comes before unquoting, so blanks inside the quotes survive.
        std::string_view value = unquote(trim(line.substr(equals + 1)));
        return std::string(value.substr(0, kValueLength));
    }
    return {};
}

void commandGetini(Engine& engine) {
    int number = readStringDestination(engine, "getiniの第一引数は文字変数です。");
    std::string file = readStringAfterComma(engine);
    std::string section = readStringAfterComma(engine);
    std::string key = readStringAfterComma(engine);
    auto bytes = engine.gameDir.read(file);
    // The view points into bytes, which must live until iniValue has returned its copy. A file
    // that could not be read counts as empty text, so the variable ends up empty.
    std::string_view text =
        bytes ? std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())
              : std::string_view();
    engine.vars.strings[number] = iniValue(text, section, key);
}

void commandGetreg(Engine& engine) {
    int number = readStringDestination(engine, "getregの第一引数は文字変数です。");
    // Both arguments are read and dropped, to move the script position past them.
    readStringAfterComma(engine);
    readStringAfterComma(engine);
    engine.vars.strings[number].clear();
}

}  // namespace velkan
