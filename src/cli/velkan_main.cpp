// velkan: plays headless and checks scripts itself, and hands a window run to
// the window program beside it, so a headless run loads none of the window,
// sound and movie libraries.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <utility>

#include "cli/command_line.h"

namespace {

// Empty when the build has no desktop host.
constexpr std::string_view kWindowProgram = VELKAN_WINDOW_PROGRAM;

// The window program takes the same command line; it replaces this process,
// so signals, the exit status and the working directory stay the player's.
int handToWindowProgram(char** argv) {
    std::error_code ignored;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    const std::string program = (self.parent_path() / kWindowProgram).string();
    argv[0] = const_cast<char*>(program.c_str());
    execv(program.c_str(), argv);
    std::cerr << "velkan: cannot start " << program << ": " << std::strerror(errno) << '\n';
    return velkan::kUsageError;
}

std::unique_ptr<velkan::Host> noWindow(int&, char**) {
    std::cerr << "velkan: this build has no desktop host; use --headless\n";
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    velkan::CommandLine line;
    if (auto status = velkan::readCommandLine(argc, argv, line)) return *status;
    if (line.playsInWindow() && !kWindowProgram.empty()) return handToWindowProgram(argv);
    return velkan::runCommandLine(std::move(line), noWindow, argc, argv);
}
