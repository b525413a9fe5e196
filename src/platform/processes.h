#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkan {

// A program started without a shell: the words are its arguments as they are.
class ChildProcess {
public:
    explicit ChildProcess(int pid) : pid_(pid) {}
    ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // One that has already ended, for launchers that start nothing real.
    static ChildProcess ended() { return ChildProcess(-1); }

    // Waits up to `ms` of real time; true once the program has ended.
    bool waitForExit(uint32_t ms);

private:
    int pid_;
};

// Starts programs. The first word is the program's path, which is never
// looked up on PATH; the others are its arguments. A host may put a fake
// in its place, so a run can start nothing real.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts the program in `workingDir`; none when it could not be started.
    virtual std::optional<ChildProcess> start(const std::vector<std::string>& words,
                                              const std::string& workingDir);
    // Starts it and forgets it: nobody waits, and it leaves no zombie behind.
    virtual void startDetached(const std::vector<std::string>& words,
                               const std::string& workingDir);
};

// The launcher that starts real programs.
ProgramLauncher& systemLauncher();

// The path of one of the system's own programs (never a name a game gives)
// on PATH, or none.
std::optional<std::string> findSystemProgram(std::string_view name);

}  // namespace velkan
