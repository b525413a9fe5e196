/*
 * Looks for a sound font in the environment, then the configuration file, then a list of usual
 * paths. A font named by the user is final: if its file is missing, the result is nullopt and
 * later sources are not tried.
 */
#include "platform/audio/sound_font.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/user_config.h"

namespace velkan {
namespace {

// The order is the preference: the first file that exists wins.
constexpr const char* kInstalledFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf3/MuseScore_General.sf3",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

bool exists(const std::string& path) {
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    // The carriage return is left over from lines ending in CR LF.
    size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::optional<std::string> configuredFont() {
    std::ifstream in(userConfigFile("velkan.conf"));
    std::string line;
    while (std::getline(in, line)) {
        // Only the first equals sign splits the line, so a path may contain others.
        size_t equals = line.find('=');
        if (equals == std::string::npos || trimmed(line.substr(0, equals)) != "soundfont") continue;
        return trimmed(line.substr(equals + 1));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> findSoundFont() {
    if (const char* chosen = std::getenv("VELKAN_SOUNDFONT"); chosen && *chosen) {
        return exists(chosen) ? std::optional<std::string>(chosen) : std::nullopt;
    }
    if (auto configured = configuredFont()) {
        return exists(*configured) ? configured : std::nullopt;
    }
    for (const char* path : kInstalledFonts) {
        if (exists(path)) return path;
    }
    return std::nullopt;
}

}  // namespace velkan
