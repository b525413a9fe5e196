/*
 * Two script commands that set picture defaults in engine.pictures and load nothing: one picks a
 * mode by word, the other sets a flag that nothing here clears.
 */
#include "graphics/loading/loader_commands.h"

#include <string>

#include "engine/readers.h"
#include "program/dispatcher.h"
#include "program/engine.h"

namespace velkan {

void commandTransmode(Engine& engine) {
    std::string word = readToken(engine);
    int32_t& mode = engine.pictures.defaultTransMode;
    if (word == "leftup") {
        mode = kTransTopLeftKey;
    } else if (word == "copy") {
        mode = kTransOpaque;
    } else if (word == "alpha") {
        mode = kTransAlphaMask;
    } else {
        // An unknown word leaves the mode unchanged.
        reportIllegalCommand(engine, engine.exec.command);
    }
}

void commandNoloaderror(Engine& engine) {
    engine.pictures.noLoadError = true;
}

}  // namespace velkan
