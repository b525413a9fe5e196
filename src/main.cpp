// The command line: picks the host, runs the game in its directory, and
// writes what was asked for at the end.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "check/script_checker.h"
#include "graphics/scene/screen.h"
#include "persist/variable_dump.h"
#include "platform/close_signals.h"
#include "platform/headless/headless_host.h"
#include "program/engine.h"
#include "program/program.h"
#ifdef VELKAN_HAVE_DESKTOP
#include "platform/desktop/desktop_host.h"
#endif

namespace {

// Also the status when the run cannot start: no game directory, no usable host, or a sound log
// that cannot be opened. Status 1 is kept for errors of the run itself and for output files that
// could not be written.
constexpr int kUsageError = 2;

constexpr const char* kInputScriptHelp =
    R"(Input script (--input): one event per line, # starts a comment.
  wait MS          let MS virtual milliseconds pass before the next event
  click [X Y]      left button down and up (default: the screen centre);
                   at a place, the pointer moves there first
  rclick [X Y]     right button down and up
  move X Y         pointer moves
  key NAME         space, enter, escape, up, down, left, right, pageup, pagedown, or one character
  menu ID          a menu command identifier, e.g. 40019
  answer TEXT      the text typed into the next input dialog (UTF-8); for a
                   save or load dialog, the number of the slot's line
  yes | no         the answer to the next yes/no question

Exit status: 0 after the game's end, a confirmed close or a headless stop,
1 after an error the game reported, 2 for a bad command line or input script.)";

// The options as CLI11 fills them in. An empty string means that the option was not given, and the
// code in main tests for just that.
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
    // Ten virtual minutes. As there is a default, the value cannot tell whether the option was
    // given; main asks app.count for that.
    uint64_t idleMs = 600000;
    bool check = false;
};

// The installed demo lies beside the binary's own directory; a build that
// was never installed plays the one in its source tree.
std::string defaultGameDir() {
    // The error code keeps a failed lookup from throwing. read_symlink then gives an empty path,
    // and the source tree's demo is used. A binary at /usr/bin/velkan looks for
    // /usr/share/velkan/demo.
    std::error_code ignored;
    auto binary = std::filesystem::read_symlink("/proc/self/exe", ignored);
    auto installed = binary.parent_path().parent_path() / "share" / "velkan" / "demo";
    if (!binary.empty() && std::filesystem::is_directory(installed, ignored)) return installed;
    return VELKAN_DEMO_DIR;
}

#ifdef VELKAN_WINDOW_PROGRAM
// The window program takes the same command line; it replaces this process,
// so signals, the exit status and the working directory stay the player's.
int handToWindowProgram(char** argv) {
    std::error_code ignored;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    const std::string program = (self.parent_path() / VELKAN_WINDOW_PROGRAM).string();
    // The new process sees its own full path as argv[0]; the other arguments pass on unchanged and
    // are parsed there again. The string has to live until execv has read it.
    argv[0] = const_cast<char*>(program.c_str());
    execv(program.c_str(), argv);
    // Reached only when execv failed, since on success it does not return.
    std::cerr << "velkan: cannot start " << program << ": " << std::strerror(errno) << '\n';
    return kUsageError;
}
#endif

// "MS:FILE" for each --screenshot-at; the file is named relative to where
// velkan was started.
std::vector<velkan::ScreenshotAt> screenshotMoments(const std::vector<std::string>& arguments) {
    std::vector<velkan::ScreenshotAt> moments;
    for (const std::string& given : arguments) {
        auto colon = given.find(':');
        const std::string ms = given.substr(0, colon);
        // The first colon splits, so "1500:a:b.png" means millisecond 1500 and the file "a:b.png".
        // Only digits are let through, and at most 18 of them, so std::stoull below can neither
        // meet a sign nor overflow 64 bits.
        if (colon == std::string::npos || colon + 1 == given.size() || ms.empty() ||
            ms.find_first_not_of("0123456789") != std::string::npos || ms.size() > 18) {
            throw velkan::InputScriptError("--screenshot-at wants MS:FILE, not " + given);
        }
        moments.push_back({std::stoull(ms), std::filesystem::absolute(given.substr(colon + 1))});
    }
    return moments;
}

// Qt keeps a reference to argc for the whole run: it must be main's own.
std::unique_ptr<velkan::Host> makeHost(const CommandLine& line, std::ostream* soundLog, int& argc,
                                       char** argv) {
    // Gives null after printing the reason when no window can be had; a bad input script or
    // screenshot moment is thrown as InputScriptError instead. The caller turns both into
    // kUsageError.
    if (!line.headless) {
#ifdef VELKAN_HAVE_DESKTOP
        // Asked before DesktopHost is built, so a missing display ends in a message with advice
        // rather than in a failed start of the window toolkit.
        if (!velkan::DesktopHost::displayAvailable()) {
            std::cerr << "velkan: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
                         "to play without a window, add --headless\n";
            return nullptr;
        }
        return std::make_unique<velkan::DesktopHost>(argc, argv);
#else
        (void)argc, (void)argv;
        std::cerr << "velkan: this build has no desktop host; use --headless\n";
        return nullptr;
#endif
    }
    velkan::HeadlessOptions options;
    options.maxMs = line.maxMs;
    options.idleMs = line.idleMs;
    options.autoclick = line.autoclick;
    options.screenshotsAt = screenshotMoments(line.screenshotsAt);
    // Only borrowed: the stream belongs to main and has to outlive the host. Null means no log.
    options.soundLog = soundLog;
    if (!line.inputFile.empty()) {
        std::ifstream in(line.inputFile);
        if (!in) throw velkan::InputScriptError("cannot read the input script " + line.inputFile);
        options.input = velkan::parseInputScript(in);
    }
    return std::make_unique<velkan::HeadlessHost>(std::move(options));
}

// The checker's engine shows no message box: what it finds goes to standard
// output as compiler-style lines.
int checkGameDir(const std::string& gameDir) {
    // Declared before the host that writes to it, so it is destroyed after the host.
    std::ostringstream discarded;
    velkan::HeadlessOptions options;
    options.messages = &discarded;
    velkan::HeadlessHost host(std::move(options));
    velkan::Engine engine(host, gameDir);
    return velkan::checkGame(engine, std::cout);
}

// False when a screenshot could not be written; one the run ended before is
// only said, as the run itself went as it should.
bool reportScreenshotMoments(const velkan::HeadlessHost& host) {
    for (const auto& shot : host.screenshotsLeft()) {
        std::cerr << "velkan: the run ended before millisecond " << shot.ms << "; " << shot.file
                  << " was not written\n";
    }
    for (const auto& file : host.screenshotsFailed())
        std::cerr << "velkan: cannot write " << file << '\n';
    return host.screenshotsFailed().empty();
}

bool writeFile(const std::string& path, const std::string& contents) {
    // When the file cannot be opened the stream is already in a failed state, so the write does
    // nothing and the result is false.
    std::ofstream out(path, std::ios::binary);
    out << contents;
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"velkan: plays a visual-novel game directory"};
    CommandLine line;
    app.add_option("GAME_DIR", line.gameDir, "the game directory (default: the bundled demo)");
    app.add_flag("--headless", line.headless, "no window and no sound device; virtual clock");
    app.add_option("--input", line.inputFile, "scripted input for a headless run");
    app.add_flag("--autoclick", line.autoclick,
                 "headless: answer every click or page wait with a click");
    app.add_option("--dump-vars", line.dumpVarsFile, "at shutdown, write the variables as JSON");
    app.add_option("--screenshot", line.screenshotFile,
                   "at shutdown, write the window surface as a PNG");
    app.add_option("--screenshot-at", line.screenshotsAt,
                   "headless: also write the window surface at virtual millisecond MS (MS:FILE, "
                   "repeatable)");
    app.add_option("--sound-log", line.soundLogFile,
                   "headless: write every sound and movie request");
    app.add_option("--max-ms", line.maxMs, "headless: stop after N virtual milliseconds");
    app.add_option("--idle-ms", line.idleMs,
                   "headless: once the input script is used up, stop when no script element has "
                   "started for N virtual ms");
    app.add_flag("--check", line.check,
                 "do not play: check the script (unknown commands, missing labels and files, "
                 "malformed arguments) and report each fault as FILE:LINE: message; status 1 "
                 "when one is found");
    app.footer(kInputScriptHelp);
    // The macro returns from main itself on a parse error and also after --help, so nothing below
    // runs in those cases.
    CLI11_PARSE(app, argc, argv);

    // Refused rather than ignored, so that a forgotten --headless does not open a window and drop
    // the request without a word.
    if (!line.headless && (!line.inputFile.empty() || line.maxMs || app.count("--idle-ms") ||
                           !line.screenshotsAt.empty() || !line.soundLogFile.empty())) {
        std::cerr << "velkan: --input, --max-ms, --idle-ms, --screenshot-at and --sound-log need "
                     "--headless\n";
        return kUsageError;
    }
#ifdef VELKAN_WINDOW_PROGRAM
    // Comes before any path is changed or file opened, as the other program does all that itself
    // from the same arguments and directory. Checking needs no window and stays here, so in a
    // build with this macro makeHost is reached only for headless runs.
    if (!line.headless && !line.check) return handToWindowProgram(argv);
#endif
    // Output files are named relative to where velkan was started.
    auto absolute = [](std::string& path) {
        // An empty path stays empty, because the tests further down take it to mean that nothing
        // was asked for.
        if (!path.empty()) path = std::filesystem::absolute(path).string();
    };
    absolute(line.inputFile);
    // The dump and the screenshot are written only after the run, so their names are fixed now,
    // whatever the working directory is by then. The sound log needs no such step, as it is opened
    // before the engine exists; screenshotMoments fixes its own names.
    absolute(line.dumpVarsFile);
    absolute(line.screenshotFile);
    if (line.gameDir.empty()) line.gameDir = defaultGameDir();

    if (!std::filesystem::is_directory(line.gameDir)) {
        std::cerr << "velkan: cannot enter the game directory " << line.gameDir << '\n';
        return kUsageError;
    }
    // Leaves before any host for playing is made, so a check writes no sound log, variable dump or
    // screenshot. The checker's result is the exit status.
    if (line.check) return checkGameDir(line.gameDir);

    // Declared before the host, which keeps a pointer to it, so that it is destroyed last. It is
    // opened before the run, so a path that cannot be written is refused before the game starts.
    std::ofstream soundLog;
    if (!line.soundLogFile.empty()) {
        soundLog.open(line.soundLogFile, std::ios::binary);
        if (!soundLog) {
            std::cerr << "velkan: cannot write " << line.soundLogFile << '\n';
            return kUsageError;
        }
    }
    // Before the host, whose event loop watches for them.
    velkan::catchCloseSignals();
    // Declared outside the try block to live as long as main. The engine below works through a
    // reference to it and is declared later, so it is destroyed first.
    std::unique_ptr<velkan::Host> host;
    try {
        host = makeHost(line, soundLog.is_open() ? &soundLog : nullptr, argc, argv);
    } catch (const velkan::InputScriptError& error) {
        std::cerr << "velkan: " << error.what() << '\n';
        return kUsageError;
    }
    // makeHost has already said why.
    if (!host) return kUsageError;

    auto engine = std::make_unique<velkan::Engine>(*host, line.gameDir);
    int status = velkan::runProgram(*engine);
    // The files asked for are written whatever status the run ended with. A failed write turns
    // even a normal end into status 1, but does not keep the remaining outputs from being tried.
    if (!line.dumpVarsFile.empty() &&
        !writeFile(line.dumpVarsFile, velkan::variablesAsJson(engine->vars))) {
        std::cerr << "velkan: cannot write " << line.dumpVarsFile << '\n';
        status = 1;
    }
    if (!line.screenshotFile.empty() && !velkan::writeScreenshot(*engine, line.screenshotFile)) {
        std::cerr << "velkan: cannot write " << line.screenshotFile << '\n';
        status = 1;
    }
    // The cast gives null for a desktop host, which takes no timed screenshots. Moments the run
    // never reached are only reported; a file that could not be written changes the status.
    if (auto* headless = dynamic_cast<velkan::HeadlessHost*>(host.get())) {
        if (!reportScreenshotMoments(*headless)) status = 1;
    }
    return status;
}
