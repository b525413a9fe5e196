/*
 * Turns story text at the script cursor into displayable text, replacing variables through the
 * argument readers, which move the same cursor. A line end stops the piece but is not consumed, so
 * the caller has to step past it.
 */
#include "engine/story_text.h"

#include "base/encoding.h"
#include "engine/readers.h"
#include "engine/script_engine.h"

namespace velkan {

std::string fullWidthNumber(int32_t value) {
    static constexpr char kZero[] = "０";  // the ten digits follow it in code order
    std::string out;
    int64_t magnitude = value;
    if (magnitude < 0) {
        out += "－";
        magnitude = -magnitude;  // the most negative value too, in 64 bits
    }
    bool started = false;
    for (int64_t divisor = 1000000000; divisor >= 1; divisor /= 10) {
        int digit = int(magnitude / divisor % 10);
        // Leading zeros are skipped, but the last digit is always written, so 0 gives one digit.
        if (digit == 0 && !started && divisor > 1) continue;
        started = true;
        out += kZero[0];
        out += char(kZero[1] + digit);
    }
    return out;
}

std::string expandStoryText(ScriptEngine& engine, bool cutAfterWaits) {
    ScriptStore& script = engine.script;
    std::string piece;
    for (;;) {
        unsigned char byte = script.current();
        if (byte == 0 || byte == '\n') return piece;
        // Both bytes can also be the second half of a Shift-JIS character, where they must not
        // cut.
        if (cutAfterWaits && (byte == '@' || byte == '\\') &&
            !isSjisLeadByte(script.at(script.scriptCursor - 1))) {
            piece += char(byte);
            ++script.scriptCursor;
            return piece;
        }
        if (byte == '$') {
            piece += readString(engine);
        } else if (byte == '%' && script.at(script.scriptCursor - 2) != '!') {
            // A '%' two bytes after a '!' is copied as it stands instead, as in "!s%1".
            piece += fullWidthNumber(readNumber(engine));
        } else {
            piece += char(byte);
            ++script.scriptCursor;
        }
    }
}

}  // namespace velkan
