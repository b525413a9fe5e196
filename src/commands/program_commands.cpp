/*
 * Opens documents and web addresses with the desktop's opener, and starts programs found in the
 * game directory. Both commands read their arguments, resolve the target, and ask for consent
 * before they launch anything. The launcher gets a list of separate words together with the root
 * of the game directory. When the target is refused or consent is not given, the command simply
 * returns.
 */
#include "commands/program_commands.h"

#include <algorithm>
#include <iostream>
#include <iterator>

#include "base/encoding.h"
#include "engine/readers.h"
#include "platform/consent.h"
#include "platform/processes.h"
#include "program/engine.h"
#include "program/window_procedure.h"
#include "resources/resource_name.h"
#include "sound/cd_audio.h"
#include "sound/music.h"

namespace velkan {
namespace {

// Milliseconds of one wait for the child between message pumps; a larger value would make the
// window answer more slowly.
constexpr uint32_t kWinexecPollMs = 10;

#ifdef __APPLE__
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

// Words split at blanks; double quotes keep blanks inside one word, as a
// Windows command line does.
std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // A quote starts a word even with nothing inside, so "" gives an empty argument.
            // Quotes may also sit inside a word: ab"c d"e becomes the single word abc de.
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // An unclosed quote runs to the end of the line, and the text gathered so far still counts as
    // a word.
    if (inWord) words.push_back(word);
    return words;
}

// Web addresses are what `shell` may hand on besides the game's own files.
constexpr std::string_view kWebSchemes[] = {"http://", "https://"};

void warnNotStarted(const Engine& engine, std::string_view name, std::string_view why) {
    std::cerr << "velkan: " << engine.exec.command << ": \"" << sjisToUtf8(name) << "\" " << why
              << "; nothing started\n";
}

// The program's path and arguments (UTF-8), when the game may start it: a
// file inside the game directory, and the player agreed.
std::optional<std::vector<std::string>> permittedProgram(Engine& engine, std::string_view line) {
    std::vector<std::string> words = splitCommandLine(line);
    // A blank command line ends here without a warning, and words[0] below is sure to exist.
    if (words.empty()) return std::nullopt;
    auto path = fileInsideGame(engine.gameDir, words[0]);
    if (!path) {
        warnNotStarted(engine, words[0], "is not a program inside the game directory");
        return std::nullopt;
    }
    std::vector<std::string> arguments;
    for (size_t i = 1; i < words.size(); ++i) arguments.push_back(sjisToUtf8(words[i]));
    // The question gets the program's name and its arguments separately, so the path is put in
    // front only after consent.
    if (!obtainConsent(engine.host, engine.gameDir, ConsentKind::Program,
                       nameInGame(engine.gameDir, *path), arguments)) {
        return std::nullopt;
    }
    arguments.insert(arguments.begin(), *path);
    return arguments;
}

bool isWebAddress(std::string_view target) {
    std::string lowered = lowerAsciiLetters(target);
    return std::any_of(std::begin(kWebSchemes), std::end(kWebSchemes),
                       [&](std::string_view scheme) { return lowered.starts_with(scheme); });
}

// What the opener gets (UTF-8) and what the player is asked about.
struct OpenedTarget {
    std::string argument;
    std::string shown;
};

// Tries the web schemes first, so an address is never looked up as a file. Gives nothing when the
// target is neither, and the caller then prints the warning.
std::optional<OpenedTarget> openedTarget(const Engine& engine, std::string_view target) {
    if (isWebAddress(target)) {
        std::string address = sjisToUtf8(target);
        return OpenedTarget{address, address};
    }
    if (auto path = fileInsideGame(engine.gameDir, target)) {
        return OpenedTarget{*path, nameInGame(engine.gameDir, *path)};
    }
    return std::nullopt;
}

// Pumps messages at least once, then again after each wait that ends with the program still
// running, so the game's window stays responsive.
void waitForProgram(Engine& engine, ChildProcess& child) {
    do {
        pumpMessage(engine);
    } while (!child.waitForExit(kWinexecPollMs));
}

}  // namespace

void commandShell(Engine& engine) {
    std::string target = readString(engine);
    auto opened = openedTarget(engine, target);
    if (!opened) {
        warnNotStarted(engine, target,
                       "is neither an http or https address nor a file inside the game directory");
        return;
    }
    // Web addresses are asked about under the Document kind too.
    if (!obtainConsent(engine.host, engine.gameDir, ConsentKind::Document, opened->shown)) return;
    // Without an opener the launch fails quietly, as the command reports nothing.
    std::string opener = findSystemProgram(kOpener).value_or(kOpener);
    // The target is a word of its own, so blanks in a path do not split it.
    engine.host.programLauncher().startDetached({opener, opened->argument}, engine.gameDir.root());
}

void commandWinexec(Engine& engine) {
    std::string line = readString(engine);
    // Both arguments are read before anything happens, so the script position is past them even
    // when the program is refused.
    int32_t wait = readNumberAfterComma(engine);
    // Sound stops before the permission check, so CD and wave playback end even if no program is
    // started.
    stopCd(engine);
    closeCdDevice(engine);
    stopWave(engine);
    auto words = permittedProgram(engine, line);
    if (!words) return;
    ProgramLauncher& launcher = engine.host.programLauncher();
    if (wait == 0) {
        launcher.startDetached(*words, engine.gameDir.root());
        return;
    }
    // Without a child there is nothing to wait for, and the script goes on.
    if (auto child = launcher.start(*words, engine.gameDir.root())) waitForProgram(engine, *child);
}

}  // namespace velkan
