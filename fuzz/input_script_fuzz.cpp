// Any text as a headless run's input script: a bad line is a reported
// error naming it, and every line read becomes something the host can deliver.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "platform/headless/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velkan;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        for (const InputLine& line : parseInputScript(in)) {
            fuzz::require(line.kind != InputLine::Kind::Events || !line.events.empty());
        }
    } catch (const InputScriptError& error) {
        fuzz::require(std::string(error.what()).find("line") != std::string::npos);
    }
    return 0;
}
