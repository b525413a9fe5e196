// Any text as a game's script, played on the headless host with every wait
// clicked through: the run ends with an error, at `end` or at its budget,
// never with a crash. The budget counts script elements as well as virtual
// time, so a script that loops without waiting is not a finding.
#include <algorithm>
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "program/program.h"

namespace {

using namespace velkan;

constexpr uint64_t kStepBudget = 20000;
constexpr uint64_t kVirtualMsBudget = 60000;
constexpr uint64_t kIdleMs = 2000;
constexpr uint32_t kShortestSleepMs = 10;

// Every sleep lasts at least a few virtual milliseconds, a yield included:
// loops that poll the clock and effects that draw frame after frame reach
// their deadlines in few turns, and the fuzzer tries many more inputs.
class CoarseClock : public Clock {
public:
    explicit CoarseClock(Clock& clock) : clock_(clock) {}
    uint32_t nowMs() override { return clock_.nowMs(); }
    void sleepMs(uint32_t ms) override { clock_.sleepMs(std::max(ms, kShortestSleepMs)); }

private:
    Clock& clock_;
};

class BudgetedHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    Clock& clock() override { return coarse_; }
    void noteScriptProgress() override {
        HeadlessHost::noteScriptProgress();
        if (++steps_ > kStepBudget) throw HostStop{};
    }

private:
    CoarseClock coarse_{HeadlessHost::clock()};
    uint64_t steps_ = 0;
};

HeadlessOptions budgetOptions() {
    HeadlessOptions options;
    options.maxMs = kVirtualMsBudget;
    options.idleMs = kIdleMs;
    options.autoclick = true;
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterEmptyGameDir();
    fuzz::writeGameFile("0.txt", std::span(data, size));
    BudgetedHost host(fuzz::quietOptions(budgetOptions()));
    Engine engine(host, fuzz::gameDirPath());
    int status = runProgram(engine);
    fuzz::require(status == 0 || status == 1);
    fuzz::require(engine.resources.tempDir.empty());
    return 0;
}
