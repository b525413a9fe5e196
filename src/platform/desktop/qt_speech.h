#pragma once
#include <QString>
#include <memory>

#include "platform/speech.h"

class QTextToSpeech;

namespace velkan {

// The system's speech engine through Qt TextToSpeech (speech-dispatcher on
// Linux), in a Japanese voice where one is installed. The engine starts with
// the first utterance, so a player who never switches self-voicing on never
// waits for it.
class QtSpeech : public Speech {
public:
    // An empty name takes Qt's default engine.
    explicit QtSpeech(QString engineName = {});
    ~QtSpeech() override;

    void say(std::string_view utf8) override;
    void stop() override;

    // The engine, once the first utterance started it; for tests.
    QTextToSpeech* engine() const { return engine_.get(); }

private:
    QString engineName_;
    std::unique_ptr<QTextToSpeech> engine_;
};

}  // namespace velkan
