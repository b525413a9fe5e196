#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "goals.h"

namespace velkan::bench {

// Prints the usual table, then for every benchmark "X/reference" the ratio
// of X's time to its reference's, both measured in this run; then for each
// goal whose figure ran one line "goal NAME VALUE <=|>= LIMIT UNIT" and one
// "spread NAME MIN MAX", which bench/run gathers into its table. A figure
// of several repetitions is judged on their median; a ratio's repetitions
// are each over the reference's median time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    // Each repetition's reading, sorted.
    std::vector<double> ratios(const std::string& subject) const;
    std::vector<double> readings(const Goal& goal, const std::string& benchmark) const;
    void reportGoal(const Goal& goal, const std::string& benchmark, double limit) const;

    std::map<std::string, std::vector<Run>> runs_;  // the repetitions of each benchmark
};

}  // namespace velkan::bench
