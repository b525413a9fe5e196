#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace velkan {

// The exit status of a bad command line or input script.
inline constexpr int kUsageError = 2;

// What the command line asks for.
struct CommandLine {
    std::string gameDir;
    bool headless = false;
    std::string inputFile;
    bool autoclick = false;
    std::string dumpVarsFile;
    std::string screenshotFile;
    std::vector<std::string> screenshotsAt;  // MS:FILE
    std::string soundLogFile;
    std::optional<uint64_t> maxMs;
    uint64_t idleMs = 600000;
    bool check = false;
    bool allowPrograms = false;
    bool allowPlugins = false;
    bool selfVoicing = false;
    std::string speechLogFile;
    bool proportional = false;

    // Neither headless nor a check.
    bool playsInWindow() const { return !headless && !check; }
};

// Reads the command line into `line`; the exit status when the program ends
// at once: after the help text, a bad option, or a headless option without
// --headless.
std::optional<int> readCommandLine(int argc, char** argv, CommandLine& line);

// The window a run plays in; null, once it has said why, when none opens.
// Qt keeps a reference to argc for the whole run: it must be main's own.
using WindowOpener = std::unique_ptr<Host> (*)(int& argc, char** argv);

// Checks or plays the game as `line` asks and writes what it asks for at the
// end; the exit status.
int runCommandLine(CommandLine line, WindowOpener openWindow, int& argc, char** argv);

}  // namespace velkan
