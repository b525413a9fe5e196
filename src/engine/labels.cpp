/*
 * Indexes the script's labels and resolves jumps to them. buildLabelIndex scans the whole script
 * with the shared scriptCursor and leaves it on the final NUL, so the caller must set the cursor
 * before running anything. Jumps then go through findLabel, which lowers the name as the index
 * does.
 */
#include "engine/labels.h"

#include <algorithm>
#include <cstring>

#include "engine/error_report.h"
#include "engine/readers.h"
#include "engine/script_engine.h"
#include "engine/script_messages.h"
#include "engine/text_format.h"

namespace velkan {

std::string toLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return out;
}

// The pointer leads into entries, so rebuilding the index invalidates it.
const LabelEntry* LabelIndex::find(std::string_view lowerCaseName) const {
    auto it = byName.find(std::string(lowerCaseName));
    return it == byName.end() ? nullptr : &entries[it->second];
}

namespace {

// Where a line that holds no label ends: its LF, or the NUL that ends the
// script.
int32_t endOfLine(const ScriptStore& script, int32_t from) {
    int32_t length = int32_t(std::strcspn(script.text.c_str() + from, "\n"));
    return std::min(from + length, script.scriptLength);
}

}  // namespace

void buildLabelIndex(ScriptEngine& engine) {
    ScriptStore& script = engine.script;
    LabelIndex& index = engine.labels;
    index = LabelIndex{};
    script.scriptCursor = 0;
    for (;;) {
        unsigned char byte = script.current();
        if (byte == 0) return;
        if (byte == ' ' || byte == '\t' || byte == '\n') {
            // Blanks and empty lines are passed over, so an indented label still counts; a '*'
            // after other text does not.
            ++script.scriptCursor;
        } else if (byte == '*') {
            std::string name = toLowerAscii(readLabel(engine));
            if (index.find(name)) {
                reportError(engine, "エラー",
                            formatText("ラベル*%sの多重定義です。", name.c_str()));
            }
            if (index.entries.size() == size_t(kMaxLabels)) {
                reportError(engine, "エラー", "ラベルが5000を超えました。");
            }
            skipBlanks(engine);
            // For "*start" and an LF at offset 0 the position becomes 7, the start of the next
            // line.
            if (script.current() == '\n') ++script.scriptCursor;
            // The size before push_back is the new entry's index, and the name must be copied here
            // before it is moved.
            index.byName.emplace(name, index.entries.size());
            index.entries.push_back({script.scriptCursor, std::move(name)});
        } else {
            script.scriptCursor = endOfLine(script, script.scriptCursor);
        }
    }
}

const LabelEntry* findLabel(const ScriptEngine& engine, std::string_view name) {
    return engine.labels.find(toLowerAscii(name));
}

void jumpToLabel(ScriptEngine& engine, std::string_view name) {
    const LabelEntry* label = findLabel(engine, name);
    if (!label) {
        reportError(engine, "ラベルエラー",
                    formatText(kNoSuchLabelMessage, shownName(name).c_str()));
    }
    engine.script.scriptCursor = label->position;
    engine.labelLog.add(label->name);
}

}  // namespace velkan
