#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace velkan::bench {

// Prints the usual table, then for every benchmark "X/reference" the ratio
// of X's time to its reference's, both measured in this run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> secondsPerIteration_;
};

}  // namespace velkan::bench
