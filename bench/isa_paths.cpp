/*
 * Turns one measurement into a pair of benchmarks for each processor path the machine has, and
 * switches to that path just while the measurement itself runs.
 */
#include "isa_paths.h"

namespace velkan::bench {

std::string onPath(std::string_view name, Isa isa) {
    return std::string(name) + "@" + std::string(isaName(isa));
}

void registerOnEachPath(const std::string& name, const Measure& measure, const Measure& reference,
                        benchmark::TimeUnit unit) {
    for (Isa isa : kIsas) {
        if (!hasIsa(isa)) continue;
        const std::string figure = onPath(name, isa);
        // Captures by copy, since the benchmark runs after this function and its loop variables
        // are gone.
        benchmark::RegisterBenchmark(figure.c_str(), [=](benchmark::State& state) {
            const Isa before = activeIsa();
            useIsa(isa);
            measure(state);
            // Puts the earlier path back, so that the reference and later benchmarks are not left
            // on this one.
            useIsa(before);
        })->Unit(unit);
        benchmark::RegisterBenchmark((figure + "/reference").c_str(), reference)->Unit(unit);
    }
}

}  // namespace velkan::bench
