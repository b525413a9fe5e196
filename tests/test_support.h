#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_host.h"
#include "program/engine.h"

namespace velkan::test {

// A game directory made for one test and removed after it.
class GameDir {
public:
    GameDir();
    // A copy of the game in this folder, to play without touching the
    // original: a game may write saves and logs beside its script.
    explicit GameDir(const std::string& copyOf);
    ~GameDir();
    GameDir(const GameDir&) = delete;
    GameDir& operator=(const GameDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes the bytes as they are (Shift-JIS literals, scrambled data).
    void write(const std::string& name, std::string_view bytes) const;
    std::string read(const std::string& name) const;

private:
    std::string path_;
};

// A finished headless run: what the player saw and the engine as it was left.
struct GameRun {
    int status = 0;
    std::string messages;  // message boxes as UTF-8, title line then text
    std::string soundLog;  // the --sound-log lines
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<Engine> engine;
};

// The shell's own texts are Japanese unless the options choose a language.
GameRun runGame(const GameDir& dir, HeadlessOptions options = {});
GameRun runGameIn(const std::string& gameDir, HeadlessOptions options = {});
// A game whose numbered script "0.txt" is the given text.
GameRun runScript(std::string_view script, HeadlessOptions options = {});

// The definition block of a game that defines nothing, and the game's start.
inline constexpr std::string_view kEmptyDefinitions = "*define\ngame\n*start\n";
// A game whose body after "*start" is the given text.
GameRun runGameBody(std::string_view body);

// A script that must stop with a reported error: the box's title and message.
struct ErrorCase {
    const char* what;
    std::string script;
    const char* title;  // Shift-JIS literals, as the core shows them
    std::string message;
};
// Runs every script and expects exit status 1 and a box that begins with
// the title and the message.
void expectFatalErrors(const std::vector<ErrorCase>& cases);

// A fresh engine on a headless host, for calling one stage directly; the
// options' messages and sound log are its own, its language as runGame's.
struct TestEngine {
    explicit TestEngine(const std::string& gameDirectory = ".", HeadlessOptions options = {});
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<Engine> engine;
    std::string messages() const;
    std::string soundLog() const;

private:
    std::shared_ptr<std::ostringstream> messages_;
    std::shared_ptr<std::ostringstream> soundLog_;
};

// Runs one command on an engine as if its arguments stood in the script.
void runCommand(Engine& engine, std::string_view name, const std::string& arguments);

// A label or file log file as the program writes it: the count, then each
// entry scrambled with the one-byte key between double quotes.
std::string logFileBytes(const std::vector<std::string>& entries);

// The arguments of every line of the sound log with this action, in order
// ("wave-play" gives "NAME LOOP"), without the times.
std::vector<std::string> soundRequests(const std::string& log, std::string_view action);
// The names of the waves played, in order.
std::vector<std::string> wavesPlayed(const std::string& log);
// A WAV file of a sine tone: 16-bit mono at 22,050 Hz.
std::string toneWave(int milliseconds, int hertz = 440);

// Headless options that let the game's plug-ins load, or its programs start.
HeadlessOptions pluginsAllowed();
HeadlessOptions programsAllowed();
// A shell script the game ships as a program it may start.
void writeProgram(const GameDir& dir, const std::string& name, const std::string& commands);
// The bytes of a file outside any game, such as a built test plug-in.
std::string fileBytes(const std::string& path);

// The UTF-8 form of a Shift-JIS literal, as a message box shows it.
std::string utf8(std::string_view sjis);

}  // namespace velkan::test
