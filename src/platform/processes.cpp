/*
 * Starts programs by fork and exec and waits for them. Argument arrays are built before the fork,
 * and the child only changes directory and executes. A started program is either held by a
 * ChildProcess, which reaps it in waitForExit, or detached through a short-lived middle process.
 */
#include "platform/processes.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace velkan {
namespace {

// The pointers borrow the strings of `words`, which must outlive them unchanged. execv needs the
// closing null.
std::vector<char*> argumentPointers(const std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Between fork and exec only async-signal-safe calls: everything is prepared
// before.
[[noreturn]] void execInChild(char* const* argv, const char* workingDir) {
    // _exit skips the exit handlers and stdio buffers copied from the parent, which exit would run
    // and flush a second time.
    if (::chdir(workingDir) != 0) ::_exit(127);
    ::execv(argv[0], argv);
    ::_exit(127);
}

// A descriptor that polls readable when the process ends, or -1 where the system has none.
int pidFileDescriptor(int pid) {
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace

// Once the child is reaped, pid_ becomes -1 and later calls return true at once, as the system may
// give the old id to another process. With 0 ms it only looks.
bool ChildProcess::waitForExit(uint32_t ms) {
    if (pid_ <= 0) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return true;
    }
    if (ms == 0) return false;
    int fd = pidFileDescriptor(pid_);
    if (fd >= 0) {
        pollfd ready{fd, POLLIN, 0};
        ::poll(&ready, 1, int(ms));
        ::close(fd);
    } else {
        ::poll(nullptr, 0, int(ms));
    }
    // The poll's result is not needed: this second look decides. Without a descriptor the full
    // time is slept first.
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = -1;
    return true;
}

std::optional<ChildProcess> ProgramLauncher::start(const std::vector<std::string>& words,
                                                   const std::string& workingDir) {
    if (words.empty()) return std::nullopt;
    std::vector<char*> argv = argumentPointers(words);
    pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) execInChild(argv.data(), workingDir.c_str());
    return ChildProcess(pid);
}

// The middle process ends at once, so the program is adopted by init.
void ProgramLauncher::startDetached(const std::vector<std::string>& words,
                                    const std::string& workingDir) {
    if (words.empty()) return;
    std::vector<char*> argv = argumentPointers(words);
    pid_t middle = ::fork();
    if (middle < 0) return;
    if (middle == 0) {
        if (::fork() == 0) execInChild(argv.data(), workingDir.c_str());
        ::_exit(0);
    }
    // Reaps the middle process, which would otherwise stay as a zombie.
    int status = 0;
    ::waitpid(middle, &status, 0);
}

ProgramLauncher& systemLauncher() {
    static ProgramLauncher launcher;
    return launcher;
}

std::optional<std::string> findSystemProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (!folders.empty()) {
        size_t colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? "" : folders.substr(colon + 1);
        // Empty and relative entries depend on the current directory, so "bin:/usr/bin" searches
        // only /usr/bin.
        if (folder.empty() || folder[0] != '/') continue;
        std::string candidate = std::string(folder) + "/" + std::string(name);
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

}  // namespace velkan
