// The run's private directory for temporary copies is gone however the run
// ends, an unforeseen failure and a lack of memory included; what killed
// runs left behind goes at the next start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "persist/persistent_files.h"
#include "program/program.h"
#include "save_test_support.h"

namespace velkan::test {
namespace {

namespace fs = std::filesystem;

// A host that breaks down at the first wait for input.
class FailingHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    // This exception is not turned into a reported error: it travels out of runProgram, where the
    // test below expects it.
    std::optional<HostEvent> pumpOne() override { throw std::runtime_error("host failure"); }
};

// A host whose memory runs out at the script's hundredth element: the
// allocation that fails may be any.
class ExhaustedHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    // Counts the calls and compares for equality, so calls 1 to 99 go on to the base class, the
    // hundredth throws, and later ones pass again. The shutdown that follows the failure is thus
    // not struck a second time.
    void noteScriptProgress() override {
        if (++elements_ == kElementsBeforeExhaustion) throw std::bad_alloc();
        HeadlessHost::noteScriptProgress();
    }

private:
    static constexpr int kElementsBeforeExhaustion = 100;
    int elements_ = 0;
};

// Temporary directories go under `dir` while the object lives.
class ScopedTmpDir {
public:
    explicit ScopedTmpDir(const std::string& dir) {
        // The text is copied because setenv may invalidate the pointer getenv gave. An unset
        // variable leaves previous_ empty, which the destructor must tell apart from a variable
        // set to an empty string.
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
        // Set before the engine exists, and declared after dir so that the variable is restored
        // before the directory it names is deleted.
        ScopedTmpDir temporaries(tmp);
        std::ostringstream messages;
        HeadlessOptions options;
        options.messages = &messages;
        // The limit is far below the script's wait of 100000, so that case ends by the limit.
        options.maxMs = 1000;
        std::unique_ptr<HeadlessHost> host = c.hostFails ? std::make_unique<FailingHost>(options)
                                                         : std::make_unique<HeadlessHost>(options);
        Engine engine(*host, dir.path() + "/game");
        if (c.hostFails) {
            EXPECT_THROW(runProgram(engine), std::runtime_error) << c.what;
        } else {
            runProgram(engine);
        }
        // The engine and the host are still alive here, so the directory must have gone inside
        // runProgram, on the throwing path too, and not in their destructors.
        EXPECT_TRUE(fs::is_empty(tmp)) << c.what;
    }
}

TEST(TempDir, RunningOutOfMemoryIsAFatalErrorAfterWhichTheRunShutsDown) {
    GameDir dir;
    // The loop has no exit of its own, so the run gets out of it through the host's bad_alloc.
    dir.write("game/0.txt", "*define\nglobalon\ngame\n*start\nmov %300,4\n*loop\ngoto *loop\n");
    const std::string tmp = dir.path() + "/tmp";
    ScopedTmpDir temporaries(tmp);
    std::ostringstream messages;
    HeadlessOptions options;
    options.messages = &messages;
    ExhaustedHost host(options);
    Engine engine(host, dir.path() + "/game");
    EXPECT_EQ(runProgram(engine), 1);
    // The match stops before the line number, so it does not depend on where in the loop the
    // hundredth element falls.
    EXPECT_THAT(messages.str(),
                ::testing::StartsWith(utf8("エラー") + "\n" + utf8("メモリが足りません") +
                                      "\n\n0.txt line:"));
    EXPECT_TRUE(fs::is_empty(tmp));
    EXPECT_TRUE(fs::exists(dir.path() + "/game/gloval.sav")) << "the shutdown ran";
}

// The id of a process that has ended and been reaped.
long goneProcessId() {
    pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output the child inherited, which would otherwise
    // run or appear twice. The parent's waitpid then removes the zombie, whose id would still
    // count as existing.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(Leftovers, ThoseOfRunsThatAreGoneAreSweptAtStartUp) {
    DataHome dataHome;
    GameDir dir;
    dir.write("game/0.txt", std::string(kEmptyDefinitions) + "end\n");
    const std::string game = dir.path() + "/game";
    const std::string tmp = dir.path() + "/tmp";
    ScopedTmpDir temporaries(tmp);
    const std::string gone = std::to_string(goneProcessId());
    // The run under test shares this process, so its own id serves as one that is certainly alive.
    const std::string live = std::to_string(::getpid());
    std::string dataFolder;
    {
        // Built only to learn the data folder, and gone before the leftovers are written, so its
        // start cannot sweep them.
        TestEngine probe(game);
        dataFolder = userDataFolder(*probe.engine);
    }
    fs::create_directories(dataFolder);
    const std::vector<std::string> swept = {
        game + "/save1.dat.tmp-" + gone + "-0",
        game + "/gloval.sav.tmp-" + gone + "-12",
        dataFolder + "/envdata.tmp-" + gone + "-3",
        tmp + "/velkan-" + gone + "-aB3xYz",
    };
    const std::vector<std::string> kept = {
        game + "/save2.dat.tmp-" + live + "-0",  // a run still writing
        dataFolder + "/envdata.tmp-" + live + "-1",
        game + "/notes.tmp-" + gone,  // not a name the writer makes
        game + "/save3.dat.tmp-" + gone + "-x",
        tmp + "/velkan-" + live + "-Qw3rty",
        tmp + "/velkan-aB3xYz",  // no process id to judge by
        tmp + "/other-" + gone + "-aB3xYz",
    };
    for (const auto& path : swept) fs::create_directories(fs::path(path).parent_path());
    for (const std::string& path : swept) {
        if (path.starts_with(tmp)) {
            // A leftover directory gets a subfolder with a file in it, so the sweep must delete
            // recursively; removing an empty directory would not do.
            fs::create_directories(path + "/1");
            std::ofstream(path + "/1/picture.bmp") << "x";
        } else {
            std::ofstream(path) << "x";
        }
    }
    // The parents of these paths exist already, made for the swept list, which covers the same
    // three folders.
    for (const std::string& path : kept) {
        if (path.starts_with(tmp)) {
            fs::create_directory(path);
        } else {
            std::ofstream(path) << "x";
        }
    }

    GameRun run = runGameIn(game);
    ASSERT_EQ(run.status, 0) << run.messages;
    for (const std::string& path : swept) EXPECT_FALSE(fs::exists(path)) << path;
    for (const std::string& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
}

}  // namespace
}  // namespace velkan::test
