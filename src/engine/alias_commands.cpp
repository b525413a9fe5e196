/*
 * Adds named constants to the script's alias tables. Both commands go through one template, which
 * differs by table, messages and the reader for the value. Numbers and strings have separate
 * tables, so the same name may stand once in each.
 */
#include "engine/alias_commands.h"

#include <algorithm>

#include "engine/error_report.h"
#include "engine/readers.h"
#include "engine/script_engine.h"
#include "engine/text_format.h"

namespace velkan {
namespace {

struct AliasMessages {
    const char* tooMany;
    const char* definedTwice;  // formatted with the name
};

// Checks the table's room and the name, then appends the value read after
// the comma.
template <typename Value>
void defineAlias(ScriptEngine& engine, std::vector<std::pair<std::string, Value>>& table,
                 const AliasMessages& messages, Value (*readValue)(ScriptEngine&)) {
    // Checked before the name is read, so a full table reports this error even for a name that is
    // already taken.
    if (table.size() >= size_t(kMaxAliases)) reportError(engine, "エラー", messages.tooMany);
    std::string name = readToken(engine);
    // Names are compared exactly, letter case included.
    bool taken = std::any_of(table.begin(), table.end(),
                             [&](const auto& entry) { return entry.first == name; });
    if (taken) reportError(engine, "エラー", formatText(messages.definedTwice, name.c_str()));
    expectComma(engine);
    // The value is read before the entry is added, so an alias is not yet in the table while its
    // own value is being read.
    Value value = readValue(engine);
    table.emplace_back(std::move(name), std::move(value));
}

}  // namespace

void commandNumalias(ScriptEngine& engine) {
    static const AliasMessages messages = {"数字エイリアスが多すぎます。",
                                           "数字エイリアス%sが二重定義されています。"};
    defineAlias(engine, engine.vars.numericAliases, messages, readNumber);
}

void commandStralias(ScriptEngine& engine) {
    static const AliasMessages messages = {"文字列エイリアスが多すぎます。",
                                           "文字列エイリアス%sが二重定義されています。"};
    defineAlias(engine, engine.vars.stringAliases, messages, readString);
}

}  // namespace velkan
