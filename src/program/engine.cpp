#include "program/engine.h"

#include "graphics/glyphs/glyph_caches.h"
#include "persist/save_files.h"

namespace velkan {

Engine::Engine(Host& host, const std::string& gameDirectory)
    : host(host), gameDir(gameDirectory), glyphCaches(std::make_unique<GlyphCaches>()) {
    connectSaveSlots(*this);  // a test may plug in slots of its own after this
}

Engine::~Engine() = default;

}  // namespace velkan
