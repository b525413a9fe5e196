#include "shell/config_file.h"

#include <string_view>

#include "engine/engine.h"

namespace velkan {
namespace {

constexpr size_t kConfigLineLength = 255;
constexpr std::string_view kCdFadeOff = "cdfadeoff";

}  // namespace

// Only the first nine bytes of a line count: "cdfadeoff" may go on with anything.
void readConfigFile(Engine& engine) {
    auto bytes = engine.gameDir.read("config.txt");
    if (!bytes) return;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    while (!text.empty()) {
        size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, std::min(end, kConfigLineLength));
        if (line.starts_with(kCdFadeOff)) engine.sound.cdFadeDisabled = true;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

}  // namespace velkan
