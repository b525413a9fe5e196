// Any text as a loaded script, indexed for its labels: every label found
// lies inside the text, is found again by its name and is named in lower case.
#include <cstdint>
#include <string>

#include "engine/labels.h"
#include "engine/program_exit.h"
#include "fuzz_support.h"
#include "program/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velkan;
    Engine& engine = fuzz::sharedEngine();
    engine.script.text.assign(reinterpret_cast<const char*>(data), size);
    engine.script.scriptLength = int32_t(size);
    try {
        buildLabelIndex(engine);
    } catch (const FatalScriptError&) {
        return 0;
    }
    for (const LabelEntry& label : engine.labels.entries) {
        fuzz::require(label.position >= 0 && label.position <= engine.script.scriptLength);
        fuzz::require(label.name == toLowerAscii(label.name));
        fuzz::require(findLabel(engine, label.name) == &label);
    }
    return 0;
}
