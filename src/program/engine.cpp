#include "program/engine.h"

#include "persist/save_files.h"
#include "text/glyph_caches.h"

namespace velkan {

Engine::Engine(Host& host, const std::string& gameDirectory)
    : host(host), gameDir(gameDirectory), glyphCaches(std::make_unique<GlyphCaches>()) {
    connectSaveSlots(*this);  // a test may plug in slots of its own after this
}

Engine::~Engine() = default;

}  // namespace velkan
