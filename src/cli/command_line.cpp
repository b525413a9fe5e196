// The command line both programs share: picks the host, runs the game in its
// directory, and writes what was asked for at the end.

#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "check/script_checker.h"
#include "graphics/pixels/isa.h"
#include "graphics/scene/screen.h"
#include "persist/variable_dump.h"
#include "platform/close_signals.h"
#include "platform/headless/headless_host.h"
#include "program/engine.h"
#include "program/program.h"

namespace velkan {
namespace {

// The status of a run that ends at a reported error.
constexpr int kErrorStatus = 1;

constexpr const char* kInputScriptHelp =
    R"(Input script (--input): one event per line, # starts a comment.
  wait MS          let MS virtual milliseconds pass before the next event
  click [X Y]      left button down and up (default: the screen centre);
                   at a place, the pointer moves there first
  rclick [X Y]     right button down and up
  move X Y         pointer moves
  key NAME         space, enter, escape, tab, backtab, up, down, left, right, pageup,
                   pagedown, or one character
  wheel N          the wheel turns N notches (N > 0 away from the player, N < 0 towards)
  pad BUTTON       a gamepad button: a, b, x, y, back, start, lb, rb, lt, rt, up, down,
                   left, right
  menu ID          a menu command identifier, e.g. 40019
  answer TEXT      the text typed into the next input dialog (UTF-8); for a
                   save or load dialog, the number of the slot's line
  yes | no         the answer to the next yes/no question

Exit status: 0 after the game's end, a confirmed close, a close signal or a
headless stop, 1 after an error the game reported, when memory ran out or
when another copy plays, 2 for a bad command line or input script.)";

// Ties the options to fields of `line`, which the parse then fills in. An option that is not given
// leaves its field as CommandLine set it.
void addOptions(CLI::App& app, CommandLine& line) {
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
    app.add_flag("--allow-programs", line.allowPrograms,
                 "headless: let winexec and shell start programs without asking (headless runs "
                 "start none without it)");
    app.add_flag("--allow-plugins", line.allowPlugins,
                 "headless: let the game's picture, archive and sound plug-ins load without "
                 "asking (headless runs load none without it)");
    app.add_flag("--self-voicing", line.selfVoicing, "speak the story text and the focused item");
    app.add_option("--speech-log", line.speechLogFile, "headless: write every utterance");
    app.add_flag("--proportional", line.proportional,
                 "lay half-width text out proportionally (as the line \"proportional\" in the "
                 "game's config.txt does)");
    app.set_version_flag("--version", "velkan " VELKAN_VERSION, "print the version and end");
    app.footer(kInputScriptHelp);
}

// The installed demo lies beside the binary's own directory; a build that
// was never installed plays the one in its source tree.
std::string defaultGameDir() {
    std::error_code ignored;
    auto binary = std::filesystem::read_symlink("/proc/self/exe", ignored);
    // Two steps up from the binary give the install prefix: /usr/local/bin/velkan leads to
    // /usr/local/share/velkan/demo.
    auto installed = binary.parent_path().parent_path() / "share" / "velkan" / "demo";
    // When the link could not be read, `binary` is empty and `installed` is the relative path
    // share/velkan/demo. The first test keeps a directory of that name under the current one from
    // being taken for the demo.
    if (!binary.empty() && std::filesystem::is_directory(installed, ignored)) return installed;
    return VELKAN_DEMO_DIR;
}

// Files are named relative to where velkan was started.
void resolvePaths(CommandLine& line) {
    auto absolute = [](std::string& path) {
        // An empty path means that the option was not given. It has to stay empty, because the
        // later steps test for that.
        if (!path.empty()) path = std::filesystem::absolute(path).string();
    };
    absolute(line.inputFile);
    absolute(line.dumpVarsFile);
    absolute(line.screenshotFile);
    // Filled in here so that runCommandLine can test one path, whether it was given or is the
    // default.
    if (line.gameDir.empty()) line.gameDir = defaultGameDir();
}

// "MS:FILE" for each --screenshot-at; the file is named relative to where
// velkan was started.
std::vector<ScreenshotAt> screenshotMoments(const std::vector<std::string>& arguments) {
    std::vector<ScreenshotAt> moments;
    for (const std::string& given : arguments) {
        // Only the first colon separates, so the file name may contain more: `1500:a:b.png` gives
        // 1500 and a:b.png.
        auto colon = given.find(':');
        // Without a colon this takes the whole argument, which the next test then refuses.
        const std::string ms = given.substr(0, colon);
        // Allowing digits alone keeps out the signs and blanks that std::stoull would accept, and
        // at most 18 of them keep the value below 10^18, so the conversion cannot overflow.
        // `250:out.png` passes; `:out.png`, `250:` and `-5:out.png` are refused.
        if (colon == std::string::npos || colon + 1 == given.size() || ms.empty() ||
            ms.find_first_not_of("0123456789") != std::string::npos || ms.size() > 18) {
            throw InputScriptError("--screenshot-at wants MS:FILE, not " + given);
        }
        moments.push_back({std::stoull(ms), std::filesystem::absolute(given.substr(colon + 1))});
    }
    return moments;
}

// The logs a headless run writes as it plays.
struct RunLogs {
    std::ofstream sound;
    std::ofstream speech;
};

std::ostream* openedOrNull(std::ofstream& log) {
    // A log that was not asked for was never opened, so its pointer is null.
    return log.is_open() ? &log : nullptr;
}

std::unique_ptr<Host> headlessHost(const CommandLine& line, RunLogs& logs) {
    HeadlessOptions options;
    options.maxMs = line.maxMs;
    options.idleMs = line.idleMs;
    options.autoclick = line.autoclick;
    options.screenshotsAt = screenshotMoments(line.screenshotsAt);
    options.soundLog = openedOrNull(logs.sound);
    options.speechLog = openedOrNull(logs.speech);
    options.allowPrograms = line.allowPrograms;
    options.allowPlugins = line.allowPlugins;
    if (!line.inputFile.empty()) {
        std::ifstream in(line.inputFile);
        // Thrown as the same type as a malformed --screenshot-at, so runCommandLine turns both
        // into a usage error.
        if (!in) throw InputScriptError("cannot read the input script " + line.inputFile);
        options.input = parseInputScript(in);
    }
    return std::make_unique<HeadlessHost>(std::move(options));
}

// The checker's engine shows no message box: what it finds goes to standard
// output as compiler-style lines.
int checkGameDir(const std::string& gameDir) {
    // Declared first and so destroyed last: the host is given its address, and the engine is built
    // on the host.
    std::ostringstream discarded;
    HeadlessOptions options;
    options.messages = &discarded;
    HeadlessHost host(std::move(options));
    Engine engine(host, gameDir);
    return checkGame(engine, std::cout);
}

// False when a screenshot could not be written; one the run ended before is
// only said, as the run itself went as it should.
bool reportScreenshotMoments(const HeadlessHost& host) {
    // A moment the run did not reach is only mentioned; the result depends on the failed writes
    // alone.
    for (const auto& shot : host.screenshotsLeft()) {
        std::cerr << "velkan: the run ended before millisecond " << shot.ms << "; " << shot.file
                  << " was not written\n";
    }
    for (const auto& file : host.screenshotsFailed())
        std::cerr << "velkan: cannot write " << file << '\n';
    return host.screenshotsFailed().empty();
}

// A log the line names, opened before the run; false, once said, when it cannot be.
bool openLog(const std::string& path, std::ofstream& log) {
    // No path counts as success and leaves the stream closed, which openedOrNull later turns into
    // a null pointer.
    if (path.empty()) return true;
    // Opening empties a log that already exists, so the old contents are gone even if the run
    // stops right afterwards.
    log.open(path, std::ios::binary);
    if (!log) std::cerr << "velkan: cannot write " << path << '\n';
    return bool(log);
}

bool writeFile(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary);
    out << contents;
    return bool(out);
}

// Runs the game to its end, then writes what the line asks for.
int play(const CommandLine& line, Host& host) {
    // The engine outlives runProgram because the variable dump and the screenshot are taken from
    // the state the run leaves behind.
    auto engine = std::make_unique<Engine>(host, line.gameDir);
    engine->text.proportional = line.proportional;
    int status = runProgram(*engine);
    // Nothing is written without a path. A failed write changes the status to 1 even after a good
    // run, and the outputs below are still tried.
    if (!line.dumpVarsFile.empty() &&
        !writeFile(line.dumpVarsFile, variablesAsJson(engine->vars))) {
        std::cerr << "velkan: cannot write " << line.dumpVarsFile << '\n';
        status = 1;
    }
    if (!line.screenshotFile.empty() && !writeScreenshot(*engine, line.screenshotFile)) {
        std::cerr << "velkan: cannot write " << line.screenshotFile << '\n';
        status = 1;
    }
    // Only a headless host keeps timed screenshots. With any other host the cast gives null and
    // the step is passed over.
    if (auto* headless = dynamic_cast<HeadlessHost*>(&host)) {
        if (!reportScreenshotMoments(*headless)) status = 1;
    }
    return status;
}

}  // namespace

// An empty result means that the program goes on; a number is the status to exit with at once.
std::optional<int> readCommandLine(int argc, char** argv, CommandLine& line) {
    CLI::App app{"velkan: plays a visual-novel game directory"};
    addOptions(app, line);
    try {
        // Requests for help or the version also leave the parser as a ParseError, with an exit
        // code of 0, so they end the program without counting as bad usage.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // The parser's message, with our status for a bad command line.
        return app.exit(error) == 0 ? 0 : kUsageError;
    }
    // --idle-ms is tested by whether it was given and not by its value, so even a zero needs
    // --headless. --dump-vars and --screenshot are not tested, since play writes them for either
    // kind of host.
    if (!line.headless &&
        (!line.inputFile.empty() || line.maxMs || app.count("--idle-ms") ||
         !line.screenshotsAt.empty() || !line.soundLogFile.empty() || !line.speechLogFile.empty() ||
         line.allowPrograms || line.allowPlugins)) {
        std::cerr << "velkan: --input, --max-ms, --idle-ms, --screenshot-at, --sound-log, "
                     "--speech-log, --allow-programs and --allow-plugins need --headless\n";
        return kUsageError;
    }
    return std::nullopt;
}

int runCommandLine(CommandLine line, WindowOpener openWindow, int& argc, char** argv) {
    // A refusal ends the program before a log is opened or a host is made, with the error status
    // and not the one for bad usage.
    if (auto refusal = useIsaFromEnvironment()) {
        std::cerr << "velkan: " << *refusal << '\n';
        return kErrorStatus;
    }
    resolvePaths(line);
    // Comes before the logs are opened, so a mistyped directory does not empty an existing log.
    if (!std::filesystem::is_directory(line.gameDir)) {
        std::cerr << "velkan: cannot enter the game directory " << line.gameDir << '\n';
        return kUsageError;
    }
    // The check makes its own host and returns here, so it opens no window or log, and the outputs
    // that play writes are not produced.
    if (line.check) return checkGameDir(line.gameDir);

    // Declared before `host` and so destroyed after it: a headless host is given pointers to these
    // streams.
    RunLogs logs;
    if (!openLog(line.soundLogFile, logs.sound) || !openLog(line.speechLogFile, logs.speech))
        return kUsageError;
    // Before the host, whose event loop watches for them.
    catchCloseSignals();
    std::unique_ptr<Host> host;
    try {
        // Both ways of making a host stand inside the try, but only an InputScriptError becomes a
        // usage error here; other exceptions pass on to the caller.
        host = line.headless ? headlessHost(line, logs) : openWindow(argc, argv);
    } catch (const InputScriptError& error) {
        std::cerr << "velkan: " << error.what() << '\n';
        return kUsageError;
    }
    // Only openWindow can bring a null here, as headlessHost returns a host or throws.
    if (!host) return kUsageError;
    // Set before play builds the engine. Without the option the host's own setting is left as it
    // is.
    if (line.selfVoicing) host->selfVoicing().setOn(true);
    // The engine is created and destroyed inside play, so the host it is built on outlives it.
    return play(line, *host);
}

}  // namespace velkan
