/*
 * Gives each fuzz target a muted headless engine and one private directory for the whole process.
 * The directory, launcher and output stream are function statics, made on first use. A target that
 * works with files calls enterEmptyGameDir before writeGameFile, since emptying the directory
 * would delete what was just written.
 */
#include "fuzz_support.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>

namespace velkan::fuzz {
namespace {

class NullBuffer : public std::streambuf {
protected:
    // Returning the character reports it as written, so the stream does not go bad.
    int overflow(int c) override { return c; }
};

std::ostream& nullStream() {
    static NullBuffer buffer;
    static std::ostream stream(&buffer);
    return stream;
}

// Made on first use, removed when the fuzzer exits.
struct PrivateDir {
    PrivateDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velkan-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's in place, so the pattern then holds the real name.
        require(::mkdtemp(pattern.data()) != nullptr);
        path = pattern;
    }
    ~PrivateDir() {
        std::error_code ignored;
        // Steps out before the removal; errors are dropped because a destructor must not throw.
        std::filesystem::current_path(path.parent_path(), ignored);
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

const std::filesystem::path& gameDir() {
    static const PrivateDir dir;
    return dir.path;
}

// Starts nothing, so no fuzzed command line runs.
class FakeLauncher : public ProgramLauncher {
public:
    std::optional<ChildProcess> start(const std::vector<std::string>&,
                                      const std::string&) override {
        return ChildProcess::ended();
    }
    void startDetached(const std::vector<std::string>&, const std::string&) override {}
};

}  // namespace

HeadlessOptions quietOptions(HeadlessOptions options) {
    static FakeLauncher launcher;
    options.messages = &nullStream();
    options.programs = &launcher;
    // Consent is given, so the checks before a start are fuzzed too.
    options.allowPrograms = true;
    return options;
}

QuietEngine::QuietEngine(HeadlessOptions options) {
    // The host comes first because the engine is built on it; members are destroyed in reverse,
    // engine before host.
    host = std::make_unique<HeadlessHost>(quietOptions(std::move(options)));
    engine = std::make_unique<Engine>(*host, gameDirPath());
}

const std::string& gameDirPath() {
    static const std::string path = gameDir().string();
    return path;
}

Engine& sharedEngine() {
    // Its constructor completes the directory's static first, so the directory outlives this
    // engine at exit.
    static QuietEngine quiet;
    return *quiet.engine;
}

void enterEmptyGameDir() {
    for (const auto& entry : std::filesystem::directory_iterator(gameDir())) {
        std::filesystem::remove_all(entry.path());
    }
    std::filesystem::current_path(gameDir());
}

void writeGameFile(const std::string& name, std::span<const uint8_t> bytes) {
    std::ofstream(gameDir() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::span<const uint8_t>> splitInput(std::span<const uint8_t> bytes,
                                                 uint8_t separator) {
    std::vector<std::span<const uint8_t>> parts;
    size_t start = 0;
    // Runs one past the last byte to close the final part: 1 FF 2 gives {1} and {2}, a lone FF two
    // empty parts, and empty input one. The parts are views into the caller's bytes.
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == separator) {
            parts.push_back(bytes.subspan(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace velkan::fuzz
