/*
 * Builds the path of a settings file as text alone, neither creating the folder nor checking that
 * the file exists.
 */
#include "platform/user_config.h"

#include <cstdlib>

namespace velkan {

std::string userConfigFile(std::string_view name) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // An empty XDG_CONFIG_HOME counts as unset.
    if (config && *config) {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home ? home : "") + "/.config";
    }
    return folder + "/velkan/" + std::string(name);
}

}  // namespace velkan
