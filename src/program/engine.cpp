#include "program/engine.h"

#include "graphics/glyphs/glyph_caches.h"
#include "persist/save_files.h"
#include "sound/music.h"
#include "text/text_output.h"

namespace velkan {

Engine::Engine(Host& host, const std::string& gameDirectory)
    : ScriptEngine(host, gameDirectory), glyphCaches(std::make_unique<GlyphCaches>()) {
    connectSaveSlots(*this);  // a test may plug in slots of its own after this
}

// The host may paint from the window surface until it hears it is gone.
Engine::~Engine() {
    host.surfaceReleased();
}

void Engine::stopForFatalError() {
    sound.cdFadeOutMs = 0;
    stopAllPlayback(*this);
}

void Engine::resumeInterruptedWait(RgosubResumeKind kind) {
    if (kind == RgosubResumeKind::ClickWait) outputText(*this, "@");
    if (kind == RgosubResumeKind::PageWait) outputText(*this, "\\");
}

}  // namespace velkan
