#pragma once
// The reference of the screen benchmarks: memcpy of one 800 x 600 screen of
// the core's 24-bit pixels per frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "base/picture.h"
#include "scene_pictures.h"

namespace velkan::bench {

inline constexpr size_t kScreenBytes = size_t(kSceneWidth) * kSceneHeight * kBytesPerPixel;

inline void copyScreens(benchmark::State& state, int frames) {
    std::vector<uint8_t> from(kScreenBytes, 1), to(kScreenBytes);
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) {
            std::memcpy(to.data(), from.data(), kScreenBytes);
            benchmark::ClobberMemory();
        }
    }
}

}  // namespace velkan::bench
