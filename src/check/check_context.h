#pragma once
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "check/syntax_reader.h"
#include "graphics/effects/effect_state.h"

namespace velkan {

struct Engine;
struct FatalScriptError;

// The warning at a command that loads a plug-in library.
inline constexpr const char* kPluginConsentWarning =
    "a plug-in library is native code: it loads only when the player agrees";

// One fault at a script offset; the message is Shift-JIS, as the
// interpreter's own are. A warning tells the author something the game
// needs but is no fault: it leaves the exit status alone.
struct CheckFault {
    int32_t offset;
    std::string message;
    bool warning = false;
};

// What a walk over the script knows: the engine holds the loaded script, its
// labels, the game directory and the archives the definition block named.
struct CheckContext {
    explicit CheckContext(Engine& engine);

    Engine& engine;
    ScriptAliases aliases;
    SyntaxReader reader;
    bool definitionPhase = false;
    std::bitset<kEffectTableSize> definedEffects;
    std::vector<CheckFault> faults;

    void report(int32_t offset, std::string message) {
        faults.push_back({offset, std::move(message)});
    }
    void warn(int32_t offset, std::string message) {
        faults.push_back({offset, std::move(message), true});
    }
};

// The message of an error the engine reported, without the place it adds.
std::string faultMessage(const FatalScriptError& error);

}  // namespace velkan
