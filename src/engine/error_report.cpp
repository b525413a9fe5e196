/*
 * Turns a script offset into a file, a line and an excerpt, and ends the run with them when an
 * error is reported. reportError has buildErrorText combine placeInScript and buildExcerpt, shows
 * the result, stops the engine and throws. Since it never returns, callers may end a function with
 * it and need no fallback value.
 */
#include "engine/error_report.h"

#include <algorithm>

#include "base/encoding.h"
#include "engine/program_exit.h"
#include "engine/script_engine.h"
#include "engine/script_keys.h"
#include "engine/text_format.h"

namespace velkan {
namespace {

// Half-open range: an LF at `to` is not counted, so a cursor on a line's own LF still belongs to
// that line.
int32_t countLineEnds(const ScriptStore& script, int32_t from, int32_t to) {
    int32_t count = 0;
    for (int32_t i = std::max(from, 0); i < to; ++i) count += script.at(i) == '\n';
    return count;
}

}  // namespace

// Past the last file's text (at the final NUL) still the last file.
ScriptPlace placeInScript(const ScriptStore& script, int32_t cursor) {
    ScriptPlace place;
    int32_t fileStart = 0;
    if (script.source == ScriptSource::NumberedFiles) {
        int32_t nextStart = 0;
        for (int n = 0; n < kScriptFileCount; ++n) {
            int32_t end = script.fileEndOffsets[n];
            // With ends 9 and 19 for files 0 and 2 and file 1 missing, offset 12 skips file 1 and
            // lands in file 2, which starts at 10.
            if (end == kNoScriptFile) continue;
            place.file = n;
            fileStart = nextStart;
            if (cursor <= end) break;
            nextStart = end + 1;
        }
    }
    place.line = 1 + countLineEnds(script, fileStart, cursor);
    return place;
}

std::string scriptFileName(const ScriptStore& script, const ScriptPlace& place) {
    switch (script.source) {
        case ScriptSource::FiveByteKey:
            return kFiveByteKeyFile;
        case ScriptSource::OneByteKey:
            return kOneByteKeyFile;
        case ScriptSource::NumberedFiles:
            break;
    }
    return formatText("%d.txt", place.file);
}

namespace {

// Bytes from the third-last LF before the cursor up to it, a marker after
// every LF. Too long an excerpt loses its front, at a character boundary.
std::string buildExcerpt(const ScriptStore& script, int32_t cursor) {
    int32_t start = cursor;
    int lineEnds = 0;
    int32_t lastLineEnd = -1;
    for (int32_t i = cursor - 1; i >= 0; --i) {
        if (script.at(i) != '\n') continue;
        if (lastLineEnd < 0) lastLineEnd = i;
        start = i;
        if (++lineEnds == 3) break;
    }
    // Fewer than three line ends means the excerpt begins at the script's first line, which gets
    // no marker.
    if (lineEnds < 3) start = 0;
    std::string excerpt;
    for (int32_t i = start; i < cursor; ++i) {
        excerpt += char(script.at(i));
        if (script.at(i) == '\n') excerpt += i == lastLineEnd ? '>' : '|';
    }
    if (excerpt.size() <= size_t(kExcerptCapacity)) return excerpt;
    size_t cut = excerpt.size() - kExcerptCapacity;
    size_t boundary = 0;
    // Stepping by whole characters may overshoot: with cut 11 and a lead byte at 10, boundary
    // becomes 12 and 1998 bytes remain.
    while (boundary < cut) {
        boundary += isSjisLeadByte(static_cast<unsigned char>(excerpt[boundary])) ? 2 : 1;
    }
    return excerpt.substr(std::min(boundary, excerpt.size()));
}

}  // namespace

std::string buildErrorText(const ScriptStore& script, std::string_view message) {
    int32_t cursor = std::clamp(script.scriptCursor, 0, script.scriptLength);
    ScriptPlace place = placeInScript(script, cursor);
    std::string text(message);
    text += "\n\n";
    text += formatText("%d.txt line:%d\n", place.file, place.line);
    text += buildExcerpt(script, cursor);
    return text;
}

void reportError(ScriptEngine& engine, std::string_view title, std::string_view message) {
    // Built before the engine is stopped, from the cursor where the error arose.
    std::string text = buildErrorText(engine.script, message);
    engine.host.messageBox(title, text);
    engine.stopForFatalError();
    throw FatalScriptError{std::string(title), std::move(text)};
}

}  // namespace velkan
