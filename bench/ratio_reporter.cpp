/*
 * Keeps the latest run reported under each benchmark name while the console table prints, and
 * works out ratios and goal figures once the runs are over. ReportRuns fills the runs_ map and
 * Finalize reads it through ratio and reading, so a benchmark can be paired with a reference that
 * runs after it. A figure that can't be worked out comes back as nullopt, and its line is left
 * out.
 */
#include "ratio_reporter.h"

#include <cstdio>

namespace velkan::bench {

namespace {
constexpr std::string_view kReferenceSuffix = "/reference";
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates such as the mean have another run type, and a run of zero iterations has no
        // time per iteration. With repetitions, the last one stays in the map.
        if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
        // By the name alone: options such as /manual_time come after /reference.
        runs_.insert_or_assign(run.run_name.function_name, run);
    }
}

std::optional<double> RatioReporter::ratio(const std::string& subject) const {
    auto it = runs_.find(subject);
    auto reference = runs_.find(subject + std::string(kReferenceSuffix));
    if (it == runs_.end() || reference == runs_.end()) return std::nullopt;
    // The time is per iteration in the run's own unit, so a benchmark and its reference must be
    // registered with the same unit.
    double time = reference->second.GetAdjustedRealTime();
    if (time <= 0) return std::nullopt;
    return it->second.GetAdjustedRealTime() / time;
}

std::optional<double> RatioReporter::reading(const Goal& goal) const {
    std::string name(goal.benchmark);
    if (goal.reading == Reading::RatioToReference) return ratio(name);
    auto it = runs_.find(name);
    if (it == runs_.end()) return std::nullopt;
    if (goal.reading == Reading::Time) return it->second.GetAdjustedRealTime();
    auto counter = it->second.counters.find(std::string(goal.counter));
    if (counter == it->second.counters.end()) return std::nullopt;
    return double(counter->second);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nratio to the reference measured in the same run (lower is faster):\n");
    for (const auto& [name, run] : runs_) {
        // "BM_Present/screen/reference" gives the subject "BM_Present/screen", which ratio looks
        // up again together with its reference.
        auto slash = name.rfind(kReferenceSuffix);
        if (slash == std::string::npos) continue;
        std::string subject = name.substr(0, slash) + name.substr(slash + kReferenceSuffix.size());
        if (auto value = ratio(subject)) std::printf("  %-40s %6.2f\n", subject.c_str(), *value);
    }
    for (const Goal& goal : kGoals) {
        auto value = reading(goal);
        if (!value) continue;
        // A benchmark may have goals on several counters: each is its own figure.
        std::string figure(goal.benchmark);
        if (goal.reading == Reading::Counter) figure += ":" + std::string(goal.counter);
        std::printf("goal %s %g %s %g %.*s\n", figure.c_str(), *value,
                    goal.atMost ? "<=" : ">=", goal.limit, int(goal.unit.size()), goal.unit.data());
    }
    std::fflush(stdout);
}

}  // namespace velkan::bench
