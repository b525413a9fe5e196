#include "ratio_reporter.h"

#include <cstdio>

namespace velkan::bench {

namespace {
constexpr const char* kReferenceSuffix = "/reference";
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
        secondsPerIteration_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\nratio to the reference measured in the same run (lower is faster):\n");
    for (const auto& [name, time] : secondsPerIteration_) {
        auto slash = name.rfind(kReferenceSuffix);
        if (slash == std::string::npos) continue;
        std::string subject = name.substr(0, slash) + name.substr(slash + std::string(kReferenceSuffix).size());
        auto it = secondsPerIteration_.find(subject);
        if (it == secondsPerIteration_.end() || time <= 0) continue;
        std::printf("  %-40s %6.2f\n", subject.c_str(), it->second / time);
    }
}

}  // namespace velkan::bench
