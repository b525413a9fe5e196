// The desktop host on Qt's offscreen platform, as a player's window runs it:
// one present of a whole 800 x 600 screen through Qt, against memcpy of the
// screen's bytes; and the execution loop's cost per element, with the host's
// event pumping in it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/desktop/desktop_host.h"
#include "program/engine.h"
#include "scene_pictures.h"
#include "screen_copies.h"
#include "script_runs.h"

namespace {

using namespace velkan;

// Counts the script elements the loop starts.
class CountingDesktopHost : public DesktopHost {
public:
    using DesktopHost::DesktopHost;
    void noteScriptProgress() override { ++elements; }
    uint64_t elements = 0;
};

// Configuration and runtime folders of the benchmark's own, removed at its
// end: a player's saved zoom is not what is measured.
class PrivateFolders {
public:
    PrivateFolders() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velkan-desktop-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            ::setenv(name, path_.c_str(), 1);
        }
    }
    ~PrivateFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path path_;
};

// Qt has one application per process, so every benchmark shares one window,
// shown at the scene's size. It is never destroyed: Qt must not go down
// among the static destructors.
CountingDesktopHost& desktop() {
    static PrivateFolders folders;
    static CountingDesktopHost* host = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "velkan_bench";
        static char* argv[] = {name, nullptr};
        auto* made = new CountingDesktopHost(argc, argv);
        made->setClientSize(bench::kSceneWidth, bench::kSceneHeight);
        made->showWindow();
        return made;
    }();
    return *host;
}

void BM_PresentDesktop(benchmark::State& state) {
    DesktopHost& host = desktop();
    Picture surface;
    createImage(surface, bench::kSceneWidth, bench::kSceneHeight);
    bench::fillPattern(surface, 3);
    const Rect whole{0, 0, bench::kSceneWidth, bench::kSceneHeight};
    for (auto _ : state) host.present(surface, whole);
    host.surfaceReleased();
}
BENCHMARK(BM_PresentDesktop)->Name("BM_Present/desktop");

void BM_PresentDesktopReference(benchmark::State& state) {
    bench::copyScreens(state, 1);
}
BENCHMARK(BM_PresentDesktopReference)->Name("BM_Present/desktop/reference");

// The script's time divided by the elements it started.
void BM_ExecutionLoop(benchmark::State& state) {
    CountingDesktopHost& host = desktop();
    Engine engine(host);
    engine.persist.saveEnabled = false;
    bench::setScript(engine, bench::arithmeticScript());
    for (auto _ : state) {
        host.elements = 0;
        bench::runToEnd(engine);
    }
    constexpr double kNanosecondsPerSecond = 1e9;
    state.counters["ns_per_element"] = benchmark::Counter(
        double(host.elements) / kNanosecondsPerSecond,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExecutionLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
