/*
 * Gathers the timed repetitions under their benchmark's name as they are reported, and judges them
 * only in Finalize, when a subject and its reference have both run. Each figure passes through
 * sorted lists: readings picks a ratio, a time or a counter, and reportGoal takes the median and
 * the two ends. An empty list means the figure cannot be had, and its lines are left out.
 */
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>

#include "isa_paths.h"

namespace velkan::bench {

namespace {

constexpr std::string_view kReferenceSuffix = "/reference";

// The middle of sorted values; of an even count, the mean of the middle two.
double median(const std::vector<double>& sorted) {
    // Needs at least one value: with none, the even branch would index before the start, so
    // callers test for empty first.
    const size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

std::vector<double> sorted(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregate rows such as mean and stddev would otherwise count as further repetitions.
        if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
        // By the name alone: options such as /manual_time come after /reference.
        std::vector<Run>& repetitions = runs_[run.run_name.function_name];
        if (run.repetition_index == 0) repetitions.clear();  // a benchmark run again
        repetitions.push_back(run);
    }
}

std::vector<double> RatioReporter::ratios(const std::string& subject) const {
    auto it = runs_.find(subject);
    auto reference = runs_.find(subject + std::string(kReferenceSuffix));
    if (it == runs_.end() || reference == runs_.end()) return {};
    std::vector<double> referenceTimes;
    for (const Run& run : reference->second) referenceTimes.push_back(run.GetAdjustedRealTime());
    // Reference times of 2, 3 and 10 give 3, so one slow repetition hardly moves the ratios; a
    // subject time of 6 then reads 2. Adjusted times are in each run's own unit, so both
    // benchmarks must be registered with the same one.
    const double time = median(sorted(referenceTimes));
    if (time <= 0) return {};
    std::vector<double> values;
    for (const Run& run : it->second) values.push_back(run.GetAdjustedRealTime() / time);
    return sorted(values);
}

std::vector<double> RatioReporter::readings(const Goal& goal, const std::string& benchmark) const {
    if (goal.reading == Reading::RatioToReference) return ratios(benchmark);
    auto it = runs_.find(benchmark);
    if (it == runs_.end()) return {};
    std::vector<double> values;
    for (const Run& run : it->second) {
        if (goal.reading == Reading::Time) {
            values.push_back(run.GetAdjustedRealTime());
            continue;
        }
        auto counter = run.counters.find(std::string(goal.counter));
        // One repetition without the counter drops the whole figure, not just that reading.
        if (counter == run.counters.end()) return {};
        values.push_back(double(counter->second));
    }
    return sorted(values);
}

void RatioReporter::reportGoal(const Goal& goal, const std::string& benchmark, double limit) const {
    const std::vector<double> values = readings(goal, benchmark);
    if (values.empty()) return;
    // A benchmark may have goals on several counters: each is its own figure.
    std::string figure = benchmark;
    if (goal.reading == Reading::Counter) figure.append(":").append(goal.counter);
    std::printf("goal %s %g %s %g %.*s\n", figure.c_str(), median(values),
                goal.atMost ? "<=" : ">=", limit, int(goal.unit.size()), goal.unit.data());
    // The values come sorted, so the ends are the least and the greatest.
    std::printf("spread %s %g %g\n", figure.c_str(), values.front(), values.back());
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nratio to the reference measured in the same run (lower is faster):\n");
    for (const auto& [name, run] : runs_) {
        auto slash = name.rfind(kReferenceSuffix);
        if (slash == std::string::npos) continue;
        // Cuts the suffix out: "BM_LoadScript/reference" gives "BM_LoadScript".
        std::string subject = name.substr(0, slash) + name.substr(slash + kReferenceSuffix.size());
        const std::vector<double> values = ratios(subject);
        if (!values.empty()) std::printf("  %-44s %6.2f\n", subject.c_str(), median(values));
    }
    for (const Goal& goal : kGoals) reportGoal(goal, std::string(goal.benchmark), goal.limit);
    for (const Goal& goal : kPathGoals) {
        for (Isa isa : kIsas) {
            const double room = isa == Isa::Baseline ? kBaselineAllowance : 1;
            // Room loosens the limit either way: with an allowance of 2, at most 3 becomes at most
            // 6, and at least 80 becomes at least 40.
            const double limit = goal.atMost ? goal.limit * room : goal.limit / room;
            reportGoal(goal, onPath(goal.benchmark, isa), limit);
        }
    }
    std::fflush(stdout);
}

}  // namespace velkan::bench
