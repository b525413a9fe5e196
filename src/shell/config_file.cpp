/*
 * Scans config.txt line by line for one switch; without the file the settings stay unchanged.
 */
#include "shell/config_file.h"

#include <sstream>
#include <string>

#include "program/engine.h"

namespace velkan {

void readConfigFile(Engine& engine) {
    auto bytes = engine.gameDir.read("config.txt");
    if (!bytes) return;
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    for (std::string line; std::getline(lines, line);) {
        // The match is case-sensitive and starts at the first column; the rest of the line is
        // ignored.
        if (line.starts_with("cdfadeoff")) engine.sound.cdFadeDisabled = true;
    }
}

}  // namespace velkan
