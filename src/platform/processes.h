#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velkan {

// A program started without a shell: the words are its arguments as they are.
class ChildProcess {
public:
    explicit ChildProcess(int pid) : pid_(pid) {}
    ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Waits up to `ms` of real time; true once the program has ended.
    bool waitForExit(uint32_t ms);

private:
    int pid_;
};

// Starts the program in `workingDir`; none when it could not be started.
std::optional<ChildProcess> startProgram(const std::vector<std::string>& words,
                                         const std::string& workingDir);
// Starts it and forgets it: nobody waits, and it leaves no zombie behind.
void startDetached(const std::vector<std::string>& words, const std::string& workingDir);

}  // namespace velkan
