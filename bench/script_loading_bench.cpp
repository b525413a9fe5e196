// Loading a large numbered script (text-mode reading of many files) against
// reading the same files into memory as they are.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/script_loader.h"
#include "platform/headless/headless_host.h"
#include "program/engine.h"

namespace {

constexpr int kFiles = 30;  // about 4 MB, below the script limit
constexpr int kLinesPerFile = 4000;

// A game directory of kFiles script files with CR LF line ends, made once.
const std::string& scriptDir() {
    static const std::string dir = [] {
        std::string path =
            (std::filesystem::temp_directory_path() / "velkan-bench-script").string();
        std::filesystem::create_directories(path);
        for (int n = 0; n < kFiles; ++n) {
            std::ofstream out(path + "/" + std::to_string(n) + ".txt", std::ios::binary);
            for (int i = 0; i < kLinesPerFile; ++i)
                out << "mov %" << i % 200 << ",12345 ; a line of script\r\n";
        }
        return path;
    }();
    return dir;
}

void BM_LoadScript(benchmark::State& state) {
    velkan::HeadlessHost host({});
    velkan::Engine engine(host, scriptDir());
    for (auto _ : state) {
        velkan::loadScript(engine);
        benchmark::DoNotOptimize(engine.script.text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * engine.script.scriptLength);
}
BENCHMARK(BM_LoadScript)->Unit(benchmark::kMillisecond);

void BM_LoadScript_reference(benchmark::State& state) {
    const std::string dir = scriptDir();
    for (auto _ : state) {
        std::string all;
        for (int n = 0; n < kFiles; ++n) {
            std::ifstream in(dir + "/" + std::to_string(n) + ".txt", std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), {});
        }
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(BM_LoadScript_reference)->Name("BM_LoadScript/reference")->Unit(benchmark::kMillisecond);

}  // namespace
