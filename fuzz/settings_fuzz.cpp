// Any bytes as "config.txt" and as an INI file asked for a section and a
// key (the input split at 0xFF): neither reader may read past its text, and
// an INI value is never longer than a value can be.
#include <cstdint>
#include <span>
#include <string_view>

#include "commands/lookup_commands.h"
#include "fuzz_support.h"
#include "program/engine.h"
#include "sound/cd_audio.h"

namespace {

using namespace velkan;

constexpr uint8_t kPartSeparator = 0xFF;
constexpr size_t kMaxIniValue = 255;

std::string_view text(std::span<const uint8_t> part) {
    return {reinterpret_cast<const char*>(part.data()), part.size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parts = fuzz::splitInput(std::span(data, size), kPartSeparator);
    fuzz::enterEmptyGameDir();
    fuzz::writeGameFile("config.txt", parts[0]);
    fuzz::QuietEngine quiet;
    readConfigFile(*quiet.engine);
    if (parts.size() >= 3) {
        std::string value = iniValue(text(parts[0]), text(parts[1]), text(parts[2]));
        fuzz::require(value.size() <= kMaxIniValue);
    }
    return 0;
}
