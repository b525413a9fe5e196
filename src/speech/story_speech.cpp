/*
 * Turns Shift-JIS story text into UTF-8 for the host's self-voicing. Typed cells gather in
 * engine.speech until speakTypedText hands them over as one utterance, while ready texts such as
 * choices lose the typist's codes in speakableText and are spoken at once. Gathering and speaking
 * both test the same condition, so a change of voicing or skip mode takes effect from the next
 * call.
 */
#include "speech/story_speech.h"

#include "base/encoding.h"
#include "graphics/loading/image_tags.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr size_t kColourCodeBytes = 7;  // #rrggbb

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t skipDigits(std::string_view text, size_t k) {
    while (k < text.size() && isDigit(text[k])) ++k;
    return k;
}

// Where the typist's code at k ends: !wN, !dN, !sN, !sd, or a lone '!'.
size_t skipInlineCommand(std::string_view text, size_t k) {
    // A '!' that ends the text gives code 0 and is passed over like a lone '!', so the returned
    // place is never past the end.
    const char code = k + 1 < text.size() ? text[k + 1] : 0;
    if (code == 'w' || code == 'd') return skipDigits(text, k + 2);
    if (code != 's') return k + 1;
    if (k + 2 < text.size() && text[k + 2] == 'd') return k + 3;
    return skipDigits(text, k + 2);
}

// Skip mode reads nothing, and what it typed is not read later either.
bool listening(Engine& engine) {
    return engine.host.selfVoicing().on() && !engine.input.skipMode;
}

}  // namespace

std::string speakableText(std::string_view text) {
    std::string kept;
    for (size_t k = 0; k < text.size();) {
        const char byte = text[k];
        // The second byte of a Shift-JIS character can have the value of '\\', '_' or '@'. Both
        // bytes are copied together here, before the switch could take the second for a code and
        // drop it.
        if (isSjisLeadByte(static_cast<unsigned char>(byte))) {
            kept += text.substr(k, 2);
            k += 2;
            continue;
        }
        switch (byte) {
            case '#':
                // A colour code cut short by the end of the text moves k past the end, which the
                // loop's condition takes as finished.
                k += kColourCodeBytes;
                break;
            case '!':
                k = skipInlineCommand(text, k);
                break;
            case '<':
                k = skipDigits(text, k + 1);
                break;
            case '>':
            case '@':
            case '\\':
            case '/':
            case '_':
                ++k;
                break;
            case '\n':
                kept += ' ';
                ++k;
                break;
            default:
                kept += byte;
                ++k;
        }
    }
    return sjisToUtf8(kept);
}

void toggleSelfVoicing(Engine& engine) {
    SelfVoicing& voicing = engine.host.selfVoicing();
    voicing.setOn(!voicing.on());
    // Text gathered before the switch must not be read out when voicing is turned on again.
    engine.speech.typed.clear();
}

// A new line of the window is a pause between words.
void noteTypedCell(Engine& engine, char first, char second) {
    if (!listening(engine)) return;
    SpeechState& speech = engine.speech;
    // The limit is tested before the append, so the text can pass it by up to two bytes: 4095
    // bytes, a space and a cell make 4098.
    if (speech.typed.size() >= kMaxTypedSpeech) return;
    if (!speech.typed.empty() && speech.typedRow != engine.text.row) speech.typed += ' ';
    speech.typedRow = engine.text.row;
    speech.typed += first;
    speech.typed += second;
}

void speakTypedText(Engine& engine) {
    std::string typed = std::move(engine.speech.typed);
    // A moved-from string has no specified value, so it is cleared explicitly. This happens before
    // the listening test, so that text which may not be spoken now is dropped.
    engine.speech.typed.clear();
    if (listening(engine)) engine.host.selfVoicing().speak(sjisToUtf8(typed));
}

void speakText(Engine& engine, std::string_view sjisText) {
    if (listening(engine) && !sjisText.empty())
        engine.host.selfVoicing().speak(speakableText(sjisText));
}

std::string textOfPicture(Engine& engine, const Picture& picture) {
    // The cheap tests come first: the name is parsed only when someone listens and it starts with
    // ':'.
    if (!listening(engine) || picture.name.empty() || picture.name[0] != ':') return {};
    const PictureRequest request = parsePictureName(engine, picture.name, picture.transMode);
    return request.kind == PictureKind::Text ? request.text : std::string();
}

}  // namespace velkan
