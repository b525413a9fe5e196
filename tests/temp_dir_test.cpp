// The run's private directory for temporary copies is gone however the run
// ends, an unforeseen failure included.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "program/program.h"
#include "test_support.h"

namespace velkan::test {
namespace {

namespace fs = std::filesystem;

// A host that breaks down at the first wait for input.
class FailingHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    std::optional<HostEvent> pumpOne() override { throw std::runtime_error("host failure"); }
};

// Temporary directories go under `dir` while the object lives.
class ScopedTmpDir {
public:
    explicit ScopedTmpDir(const std::string& dir) {
        if (const char* old = ::getenv("TMPDIR")) previous_ = old;
        fs::create_directory(dir);
        ::setenv("TMPDIR", dir.c_str(), 1);
    }
    ~ScopedTmpDir() {
        if (previous_) {
            ::setenv("TMPDIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

private:
    std::optional<std::string> previous_;
};

TEST(TempDir, IsRemovedHoweverTheRunEnds) {
    struct Case {
        const char* what;
        const char* body;
        bool hostFails;
    };
    const Case cases[] = {
        {"end", "end\n", false},
        {"error", "no_such_command\n", false},
        {"time limit", "wait 100000\n", false},
        {"host failure", "click\n", true},
    };
    for (const Case& c : cases) {
        GameDir dir;
        dir.write("game/0.txt", std::string(kEmptyDefinitions) + c.body);
        const std::string tmp = dir.path() + "/tmp";
        ScopedTmpDir temporaries(tmp);
        std::ostringstream messages;
        HeadlessOptions options;
        options.messages = &messages;
        options.maxMs = 1000;
        std::unique_ptr<HeadlessHost> host = c.hostFails ? std::make_unique<FailingHost>(options)
                                                         : std::make_unique<HeadlessHost>(options);
        Engine engine(*host, dir.path() + "/game");
        if (c.hostFails) {
            EXPECT_THROW(runProgram(engine), std::runtime_error) << c.what;
        } else {
            runProgram(engine);
        }
        EXPECT_TRUE(fs::is_empty(tmp)) << c.what;
    }
}

}  // namespace
}  // namespace velkan::test
