/*
 * Runs small script games and checks what becomes of their files when writing goes wrong: a size
 * limit stops a write, a process is killed in the middle of one, or the game's directory refuses
 * them. Two tests run whole scripts and judge the saves and messages they leave; the others call
 * the persistence functions directly. FileSizeLimit and WithoutPermissionOverride change the state
 * of the whole test process and put it back in their destructors, so the run under test has to
 * stay inside their scope and the checks outside it. NotedFileCalls stands between one atomic
 * write and the system, to show the order of its calls.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "persist/atomic_write.h"
#include "persist/persistent_files.h"
#include "save_test_support.h"

namespace velkan::test {
namespace {

std::vector<std::string> entries(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, and callers compare the whole list with ElementsAre.
    std::sort(names.begin(), names.end());
    return names;
}

// Saves twice with %5 set to the value (one digit, so that every version of
// the script has the same offsets); loads first once "save9.dat" exists.
std::string savingGame(int value) {
    // A successful loadgame resumes the saved run behind the mov, so %5 keeps the value from the
    // save and not the one in this script. The two savegame lines give a failing disk two chances
    // to be reported.
    return std::string(kEmptyDefinitions) + "savefileexist %10,9\nif %10 == 1 loadgame 1\n" +
           "mov %5," + std::to_string(value) + "\nsavegame 1\nsavegame 1\nend\n";
}

// Files may grow to `bytes` while it lives; a write past it fails as on a
// full disk, instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process. While it is ignored, the write returns an error
        // with EFBIG instead, which is the "File too large" in the expected message.
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. A lowered hard limit could not be raised again by an
        // ordinary user, and the destructor would fail to restore it.
        rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

TEST(PersistentFiles, AWriteThatFailsLeavesTheOldSaveWholeAndIsReportedEachTime) {
    DataHome dataHome;
    GameDir dir;
    dir.write("0.txt", savingGame(1));
    GameRun first = runGame(dir);
    ASSERT_EQ(first.status, 0) << first.messages;
    const std::string firstSave = dir.read("save1.dat");
    // The save has to be well above the 1000 bytes allowed below, or the limited run would write
    // it without trouble.
    ASSERT_GT(firstSave.size(), 10000u) << "the page's history alone";

    dir.write("0.txt", savingGame(2));
    // The lambda ends the limit's life before the checks run, so that it covers the game and
    // nothing else.
    GameRun failing = [&] {
        FileSizeLimit limit(1000);
        return runGame(dir);
    }();
    EXPECT_EQ(failing.status, 0) << "the game goes on";
    const std::string failure =
        utf8("エラー") + "\n" +
        utf8("ファイルsave1.datを書き込めませんでした（File too large）。") + "\n";
    EXPECT_EQ(failing.messages, failure + failure) << "both saves failed";
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary files on a mismatch.
    EXPECT_TRUE(dir.read("save1.dat") == firstSave);
    EXPECT_THAT(entries(dir.path()), ::testing::ElementsAre("0.txt", "envdata", "save1.dat"))
        << "no temporary file is left";

    dir.write("0.txt", savingGame(3));
    // An empty file is enough for savefileexist to answer 1, which sends this run to loadgame.
    dir.write("save9.dat", "");
    GameRun loaded = runGame(dir);
    ASSERT_EQ(loaded.status, 0) << loaded.messages;
    // 1 comes from the first run's save: 2 would mean that a failed save got through, 3 that
    // nothing was loaded.
    EXPECT_EQ(loaded.engine->vars.numeric[5], 1);
}

// The system's calls, each noted as it is made; a failing fsync can be asked for.
class NotedFileCalls : public FileCalls {
public:
    int open(const char* path, int flags, mode_t mode) override {
        int fd = FileCalls::open(path, flags, mode);
        // The file opened with O_CREAT is taken for the temporary one. If the open fails, fd is
        // -1, which also means that there is none.
        if (flags & O_CREAT) temporaryFd = fd;
        return fd;
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        if (fd == temporaryFd) calls.push_back("write");
        return FileCalls::write(fd, data, size);
    }
    int fsync(int fd) override {
        // Other descriptors are synced for real and left out of the list, even when a failure is
        // asked for.
        if (fd != temporaryFd) return FileCalls::fsync(fd);
        calls.push_back("fsync");
        if (!fsyncFails) return FileCalls::fsync(fd);
        errno = EIO;
        return -1;
    }
    int close(int fd) override {
        // Forgotten before the close, since the system may give the same number to the next file
        // opened.
        if (fd == temporaryFd) temporaryFd = -1;
        return FileCalls::close(fd);
    }
    int rename(const char* from, const char* to) override {
        calls.push_back("rename");
        return FileCalls::rename(from, to);
    }
    std::vector<std::string> calls;
    bool fsyncFails = false;

private:
    int temporaryFd = -1;
};

// The new bytes reach the disk before they replace the old file; when they
// cannot, the old file stays.
TEST(PersistentFiles, AFileIsOnTheDiskBeforeItReplacesTheOldOne) {
    GameDir dir;
    dir.write("save1.dat", "old");
    const std::string path = dir.path() + "/save1.dat";
    const std::string bytes = "new";
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()),
                                        bytes.size());
    std::string error;
    NotedFileCalls noted;
    ASSERT_TRUE(writeFileAtomically(path, data, error, noted)) << error;
    // ElementsAre wants exactly these calls: a rename before the fsync, or a second write for the
    // three bytes, would fail here.
    EXPECT_THAT(noted.calls, ::testing::ElementsAre("write", "fsync", "rename"));
    EXPECT_EQ(dir.read("save1.dat"), "new");

    NotedFileCalls failing;
    failing.fsyncFails = true;
    EXPECT_FALSE(writeFileAtomically(path, data, error, failing));
    EXPECT_THAT(failing.calls, ::testing::ElementsAre("write", "fsync"));
    // The first half's "new" is now the old file. Both halves write the same bytes, so it is the
    // missing rename above that shows the file was not replaced.
    EXPECT_EQ(dir.read("save1.dat"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no temporary file stays";
}

TEST(PersistentFiles, AProcessKilledWhileWritingLeavesOneWholeFile) {
    GameDir dir;
    const std::string small(1000, 's');
    // 4 MiB takes long enough to write that a kill can land in the middle of it.
    const std::string large(4 << 20, 'L');
    TestEngine setup(dir.path());
    // Gives the file whole contents before the first fork, so a child killed before its first
    // write leaves something valid too.
    ASSERT_TRUE(writePersistentFile(*setup.engine, "save1.dat", small));
    for (int delayMs : {1, 5, 20, 50}) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TestEngine writer(dir.path());
            // The loop has no end, so the child cannot return into the test framework; SIGKILL is
            // its way out.
            for (bool big = true;; big = !big) {
                writePersistentFile(*writer.engine, "save1.dat", big ? large : small);
            }
        }
        ::usleep(useconds_t(delayMs) * 1000);
        ::kill(child, SIGKILL);
        // Waiting reaps the child and makes sure that no writer is left when the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string left = dir.read("save1.dat");
        EXPECT_TRUE(left == small || left == large)
            << "killed after " << delayMs << " ms: " << left.size() << " bytes";
    }
}

// Root writes anywhere unless it gives up overriding permissions.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        if (::geteuid() != 0) return;
        // Version 3 describes the capabilities in two 32-bit halves, hence the arrays of two.
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        ::syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        // Only the effective set is lowered. The permitted set keeps both capabilities, which lets
        // the destructor raise them again.
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        lowered[0].effective &= ~(1u << CAP_FOWNER);
        dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutPermissionOverride() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

TEST(PersistentFiles, AReadOnlyGameSavesAndLoadsThroughTheDataFolder) {
    DataHome dataHome;
    GameDir dir;
    // The goto line is reached with %1 at 1 only if loadgame did not take over, so %6 at 1 would
    // betray a failed load.
    dir.write("0.txt", std::string("*define\nglobalon\ngame\n*start\n") +
                           "savefileexist %1,1\n"
                           "if %1 == 1 loadgame 1\n"
                           "if %1 == 1 goto *notloaded\n"
                           "mov %5,5\ninc %300\n"
                           "savegame 1\nend\n"
                           "*notloaded\nmov %6,1\nend\n");
    GameRun saved, loaded;
    ::chmod(dir.path().c_str(), 0555);
    {
        WithoutPermissionOverride asPlayer;
        saved = runGame(dir);
    }
    ::chmod(dir.path().c_str(), 0755);
    // If this file were read instead of the one in the data folder, the load could not bring back
    // %5.
    dir.write("save1.dat", "stale");  // the data folder is read first
    ::chmod(dir.path().c_str(), 0555);
    {
        WithoutPermissionOverride asPlayer;
        loaded = runGame(dir);
    }
    ::chmod(dir.path().c_str(), 0755);
    const std::string folder = userDataFolder(*saved.engine);
    ASSERT_EQ(saved.status, 0) << saved.messages;
    EXPECT_EQ(saved.messages, utf8("保存先") + "\n" + utf8("ゲームのフォルダに書き込めないため、") +
                                  folder + utf8("に保存します。") + "\n")
        << "once, at the first file";
    EXPECT_EQ(loaded.messages, "") << "nothing moved";
    EXPECT_THAT(entries(dir.path()), ::testing::ElementsAre("0.txt", "save1.dat"));
    EXPECT_EQ(dir.read("save1.dat"), "stale");

    EXPECT_THAT(folder, ::testing::StartsWith(dataHome.dir().path() + "/velkan/velkan-test-"));
    EXPECT_THAT(entries(folder), ::testing::ElementsAre("envdata", "gloval.sav", "save1.dat"));
    ASSERT_EQ(loaded.status, 0) << loaded.messages;
    EXPECT_EQ(loaded.engine->vars.numeric[5], 5);
    EXPECT_EQ(loaded.engine->vars.numeric[6], 0) << "loaded, not gone on";
    // The inc ran in the first run alone, so 1 can only have come from the stored globals.
    EXPECT_EQ(loaded.engine->vars.numeric[300], 1) << "the global variable came back";
}

TEST(PersistentFiles, EachGameDirectoryHasAFolderOfItsOwn) {
    DataHome dataHome;
    GameDir first, second;
    // The third engine names the first directory with a slash at the end, which must not make it
    // another game.
    TestEngine a(first.path()), b(second.path()), again(first.path() + "/");
    EXPECT_NE(userDataFolder(*a.engine), userDataFolder(*b.engine));
    EXPECT_EQ(userDataFolder(*a.engine), userDataFolder(*again.engine));
}

}  // namespace
}  // namespace velkan::test
