#include "text/text_output.h"

#include "engine/engine.h"

namespace velkan {

void outputText(Engine& engine, std::string_view piece) {
    engine.text.outputPieces.emplace_back(piece);
}

}  // namespace velkan
