#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

#include "goals.h"

namespace velkan::bench {

// Prints the usual table, then for every benchmark "X/reference" the ratio
// of X's time to its reference's, both measured in this run; then one line
// "goal NAME VALUE <=|>= LIMIT UNIT" for each goal whose figure ran, which
// bench/run gathers into its table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::optional<double> ratio(const std::string& subject) const;
    std::optional<double> reading(const Goal& goal) const;

    std::map<std::string, Run> runs_;
};

}  // namespace velkan::bench
