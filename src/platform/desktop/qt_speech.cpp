#include "platform/desktop/qt_speech.h"

#include <QLocale>
#include <QTextToSpeech>

namespace velkan {
namespace {

// The games' texts are Japanese; any other voice reads them as best it can.
void preferJapanese(QTextToSpeech& engine) {
    for (const QLocale& locale : engine.availableLocales()) {
        if (locale.language() == QLocale::Japanese) {
            engine.setLocale(locale);
            return;
        }
    }
}

}  // namespace

QtSpeech::QtSpeech(QString engineName) : engineName_(std::move(engineName)) {}

QtSpeech::~QtSpeech() = default;

void QtSpeech::say(std::string_view utf8) {
    if (!engine_) {
        engine_ = engineName_.isEmpty() ? std::make_unique<QTextToSpeech>()
                                        : std::make_unique<QTextToSpeech>(engineName_);
        preferJapanese(*engine_);
    }
    engine_->stop();
    engine_->say(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

void QtSpeech::stop() {
    if (engine_) engine_->stop();
}

}  // namespace velkan
