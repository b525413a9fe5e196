/*
 * Passes text to a voice or writes it to a log, one time-stamped line per utterance. SelfVoicing
 * gates its speech on on_, and both prompts and plain text go through speak.
 */
#include "platform/speech.h"

#include <algorithm>
#include <string>

#include "base/encoding.h"

namespace velkan {

// One utterance, one line, whatever line ends its text holds.
void SpeechLog::say(std::string_view utf8) {
    if (!log_) return;
    std::string line(utf8);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    *log_ << clock_.nowMs() << '\t' << line << '\n';
    log_->flush();
}

void SelfVoicing::setOn(bool on) {
    // Silences speech in progress before the switch is stored and passed to remember_.
    if (!on) voice_.stop();
    on_ = on;
    if (remember_) remember_(on);
}

void SelfVoicing::speak(std::string_view utf8) {
    // Blank text is dropped, so no empty utterance reaches the voice.
    if (on_ && utf8.find_first_not_of(" \t\n") != std::string_view::npos) voice_.say(utf8);
}

void SelfVoicing::speakPrompt(std::string_view sjisTitle, std::string_view sjisText) {
    if (!on_) return;
    std::string prompt = sjisToUtf8(sjisTitle);
    if (!prompt.empty()) prompt += '\n';
    speak(prompt + sjisToUtf8(sjisText));
}

}  // namespace velkan
