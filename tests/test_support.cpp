/*
 * Builds throwaway game folders, runs the engine on them without a screen, and hands back the
 * outcome for tests to check. The short forms lead to runGameIn: a body gets the empty
 * definitions, a script becomes 0.txt in a temporary folder, and the run's output is captured in
 * strings. TestEngine sets up the same host and engine without running them, so that runCommand
 * can dispatch a single command. The remaining helpers make input files byte by byte and take the
 * sound log apart.
 */
#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/encoding.h"
#include "engine/script_keys.h"
#include "program/dispatcher.h"
#include "program/program.h"

namespace velkan::test {

GameDir::GameDir() {
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer, and the length stays the same.
    std::string pattern = (std::filesystem::temp_directory_path() / "velkan-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

// Delegating first makes the object complete, so a copy that throws still runs the destructor and
// the folder is removed.
GameDir::GameDir(const std::string& copyOf) : GameDir() {
    std::filesystem::copy(copyOf, path_, std::filesystem::copy_options::recursive);
}

GameDir::~GameDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void GameDir::write(const std::string& name, std::string_view bytes) const {
    auto file = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string GameDir::read(const std::string& name) const {
    std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

namespace {

// The shell's texts are Japanese in a test, whatever the locale it runs in,
// unless it chooses a language.
void setTestLanguage(HeadlessOptions& options) {
    if (!options.language) options.language = UiLanguage::Japanese;
}

}  // namespace

GameRun runGame(const GameDir& dir, HeadlessOptions options) {
    return runGameIn(dir.path(), std::move(options));
}

GameRun runGameIn(const std::string& gameDir, HeadlessOptions options) {
    std::ostringstream messages;
    std::ostringstream soundLog;
    options.messages = &messages;
    options.soundLog = &soundLog;
    setTestLanguage(options);
    GameRun run;
    // The engine refers to the host, so the host is made first; GameRun declares it first too, so
    // it outlives the engine.
    run.host = std::make_unique<HeadlessHost>(std::move(options));
    run.engine = std::make_unique<Engine>(*run.host, gameDir);
    run.status = runProgram(*run.engine);
    run.messages = messages.str();
    run.soundLog = soundLog.str();
    return run;
}

GameRun runScript(std::string_view script, HeadlessOptions options) {
    // The folder is deleted on return, so a caller can look at the result's engine and texts but
    // not at files the game wrote.
    GameDir dir;
    dir.write("0.txt", script);
    return runGame(dir, std::move(options));
}

GameRun runGameBody(std::string_view body) {
    return runScript(std::string(kEmptyDefinitions) + std::string(body));
}

void expectFatalErrors(const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        GameRun run = runScript(c.script);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_THAT(run.messages, ::testing::StartsWith(utf8(c.title) + "\n" + utf8(c.message)))
            << c.what;
    }
}

TestEngine::TestEngine(const std::string& gameDirectory, HeadlessOptions options)
    : messages_(std::make_shared<std::ostringstream>()),
      soundLog_(std::make_shared<std::ostringstream>()) {
    // The streams sit on the heap, so these pointers hold even when the TestEngine is moved.
    options.messages = messages_.get();
    options.soundLog = soundLog_.get();
    setTestLanguage(options);
    host = std::make_unique<HeadlessHost>(std::move(options));
    engine = std::make_unique<Engine>(*host, gameDirectory);
}

HeadlessOptions pluginsAllowed() {
    HeadlessOptions options;
    options.allowPlugins = true;
    return options;
}

HeadlessOptions programsAllowed() {
    HeadlessOptions options;
    options.allowPrograms = true;
    return options;
}

void writeProgram(const GameDir& dir, const std::string& name, const std::string& commands) {
    dir.write(name, "#!/bin/sh\n" + commands);
    std::filesystem::permissions(std::filesystem::path(dir.path()) / name,
                                 std::filesystem::perms::owner_all);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string TestEngine::messages() const {
    return messages_->str();
}

std::string TestEngine::soundLog() const {
    return soundLog_->str();
}

void runCommand(Engine& engine, std::string_view name, const std::string& arguments) {
    // The arguments replace the whole script, with the length and the cursor reset to match. The
    // command's name is not in the text, just as if it had been read already.
    engine.script.text = arguments + "\n";
    engine.script.scriptLength = int32_t(engine.script.text.size());
    engine.script.scriptCursor = 0;
    dispatchCommand(engine, name);
}

std::string logFileBytes(const std::vector<std::string>& entries) {
    std::string bytes = std::to_string(entries.size()) + "\n";
    for (std::string entry : entries) {
        for (char& c : entry) c = char(uint8_t(c) ^ kOneByteKey);
        bytes += '"' + entry + '"';
    }
    return bytes;
}

std::vector<std::string> soundRequests(const std::string& log, std::string_view action) {
    std::vector<std::string> found;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        // In a line such as "120 wave-play a.wav 0" start is 4 and end is 13, which leaves "a.wav
        // 0". Without arguments end is npos and the action runs to the line's end.
        size_t start = line.find(' ') + 1;
        size_t end = line.find(' ', start);
        if (line.substr(start, end - start) != action) continue;
        found.push_back(end == std::string::npos ? "" : line.substr(end + 1));
    }
    return found;
}

std::vector<std::string> wavesPlayed(const std::string& log) {
    std::vector<std::string> names = soundRequests(log, "wave-play");
    // Cuts at the last blank, the one before LOOP, so a name with blanks in it stays whole.
    for (std::string& name : names) name.erase(name.rfind(' '));
    return names;
}

std::string toneWave(int milliseconds, int hertz) {
    constexpr int kRate = 22050;
    auto le = [](std::string& out, uint32_t value, int bytes) {
        for (int n = 0; n < bytes; ++n) out += char(value >> (8 * n));
    };
    // One second gives 22050 samples and 44100 data bytes. The product fits 32 bits up to 194783
    // ms.
    uint32_t samples = uint32_t(kRate) * uint32_t(milliseconds) / 1000;
    std::string wave = "RIFF";
    le(wave, 36 + samples * 2, 4);
    wave += "WAVEfmt ";
    // Five 32-bit writes cover seven header fields: 1 | 1 << 16 is PCM and one channel, 2 | 16 <<
    // 16 is two bytes per frame and 16 bits per sample.
    for (uint32_t value :
         {16u, 1u | 1u << 16, uint32_t(kRate), uint32_t(kRate) * 2, 2u | 16u << 16}) {
        le(wave, value, 4);
    }
    wave += "data";
    le(wave, samples * 2, 4);
    for (uint32_t n = 0; n < samples; ++n) {
        le(wave, uint32_t(int16_t(12000 * std::sin(2 * M_PI * hertz * n / kRate))), 2);
    }
    return wave;
}

std::string utf8(std::string_view sjis) {
    return sjisToUtf8(sjis);
}

}  // namespace velkan::test
