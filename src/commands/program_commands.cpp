#include "commands/program_commands.h"

#include "base/encoding.h"
#include "engine/readers.h"
#include "platform/processes.h"
#include "program/engine.h"
#include "program/window_procedure.h"
#include "sound/cd_audio.h"
#include "sound/music.h"

namespace velkan {
namespace {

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
    if (inWord) words.push_back(word);
    return words;
}

// A program of the game directory is found there first, as on Windows.
std::vector<std::string> programWords(Engine& engine, std::string_view line) {
    std::vector<std::string> words = splitCommandLine(line);
    if (words.empty()) return words;
    auto local = engine.gameDir.find(words[0]);
    for (std::string& word : words) word = sjisToUtf8(word);
    if (local) words[0] = *local;
    return words;
}

void waitForProgram(Engine& engine, ChildProcess& child) {
    do {
        pumpMessage(engine);
    } while (!child.waitForExit(kWinexecPollMs));
}

}  // namespace

void commandShell(Engine& engine) {
    std::string target = readString(engine);
    auto local = engine.gameDir.find(target);
    startDetached({kOpener, local ? *local : sjisToUtf8(target)}, engine.gameDir.root());
}

void commandWinexec(Engine& engine) {
    std::string line = readString(engine);
    int32_t wait = readNumberAfterComma(engine);
    stopCd(engine);
    closeCdDevice(engine);
    stopWave(engine);
    std::vector<std::string> words = programWords(engine, line);
    if (wait == 0) {
        startDetached(words, engine.gameDir.root());
        return;
    }
    if (auto child = startProgram(words, engine.gameDir.root())) waitForProgram(engine, *child);
}

}  // namespace velkan
