/*
 * Creates and destroys the engine where GlyphCaches is a complete type, as unique_ptr requires.
 */
#include "engine/engine.h"

#include "text/glyph_caches.h"

namespace velkan {

Engine::Engine(Host& host, const std::string& gameDirectory)
    : host(host), gameDir(gameDirectory), glyphCaches(std::make_unique<GlyphCaches>()) {}

Engine::~Engine() = default;

}  // namespace velkan
