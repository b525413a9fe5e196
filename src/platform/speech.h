#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string_view>

#include "platform/clock.h"

namespace velkan {

// A voice that reads text aloud: the system's speech engine, or a log.
class Speech {
public:
    virtual ~Speech() = default;
    // Speaks the UTF-8 text, cutting short whatever is still being spoken.
    virtual void say(std::string_view utf8) = 0;
    // Falls silent.
    virtual void stop() = 0;
};

// The voice of a headless run: each utterance becomes a line of the speech
// log, after its virtual millisecond and a tab. Without a log it is silent,
// the desktop's when it is built without a speech engine.
class SpeechLog : public Speech {
public:
    SpeechLog(Clock& clock, std::ostream* log) : clock_(clock), log_(log) {}
    void say(std::string_view utf8) override;
    void stop() override {}

private:
    Clock& clock_;
    std::ostream* log_;
};

// Self-voicing: the game read aloud while the player has it switched on.
class SelfVoicing {
public:
    // `remember` keeps each choice the player makes for the next run.
    SelfVoicing(Speech& voice, bool on, std::function<void(bool)> remember = {})
        : voice_(voice), on_(on), remember_(std::move(remember)) {}

    bool on() const { return on_; }
    // Switching off falls silent at once.
    void setOn(bool on);
    // Speaks UTF-8 text while on; an empty text says nothing.
    void speak(std::string_view utf8);
    // The title and text of a box or dialog, as Shift-JIS.
    void speakPrompt(std::string_view sjisTitle, std::string_view sjisText);

private:
    Speech& voice_;
    bool on_;
    std::function<void(bool)> remember_;
};

}  // namespace velkan
