#pragma once
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <string_view>

#include "graphics/pixels/isa.h"

namespace velkan::bench {

// "NAME@path": a figure measured with the kernels on one path.
std::string onPath(std::string_view name, Isa isa);

// Registers `measure` as NAME@path and `reference` as NAME@path/reference
// for every path this processor has, each next to the other, so that a
// ratio is of times taken together; `measure` runs on its path.
using Measure = std::function<void(benchmark::State&)>;
void registerOnEachPath(const std::string& name, const Measure& measure, const Measure& reference,
                        benchmark::TimeUnit unit = benchmark::kNanosecond);

}  // namespace velkan::bench
