/*
 * Sets up a script walk with the engine's already defined effects marked, and shortens engine
 * errors to their message.
 */
#include "check/check_context.h"

#include "engine/program_exit.h"
#include "program/engine.h"

namespace velkan {

CheckContext::CheckContext(Engine& engine_) : engine(engine_), reader(engine_.script, aliases) {
    const auto& builtIn = engine.effects.effectTable;
    for (size_t n = 0; n < builtIn.size(); ++n) {
        definedEffects[n] = builtIn[n].kind != kEffectUndefined;
    }
}

std::string faultMessage(const FatalScriptError& error) {
    // Without a blank line find gives npos, which keeps the whole text.
    return error.text.substr(0, error.text.find("\n\n"));
}

}  // namespace velkan
