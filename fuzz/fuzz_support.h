#pragma once
// What the fuzz targets share: a quiet engine, a game directory of their
// own, and a check that stops the run when an invariant breaks.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_host.h"
#include "program/engine.h"

namespace velkan::fuzz {

// libFuzzer reports an abort as a crash, with the input that caused it.
inline void require(bool condition) {
    if (!condition) __builtin_trap();
}

// Headless options whose message boxes go nowhere and whose programs are
// fakes: `winexec` and `shell` take their whole path, but start nothing.
HeadlessOptions quietOptions(HeadlessOptions options = {});

// An engine on a headless host with those options, in the private game
// directory.
struct QuietEngine {
    explicit QuietEngine(HeadlessOptions options = {});
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<Engine> engine;
};

// One engine for the whole process, for readers that keep no state between inputs.
Engine& sharedEngine();

// The process works inside a private directory, emptied before each input:
// files one input writes must not change how the next one runs, and what a
// fuzzed script writes or removes lies beneath it. Engines are given it by
// name, whatever the working directory.
void enterEmptyGameDir();
const std::string& gameDirPath();
void writeGameFile(const std::string& name, std::span<const uint8_t> bytes);

// The input cut at each occurrence of the separator byte.
std::vector<std::span<const uint8_t>> splitInput(std::span<const uint8_t> bytes, uint8_t separator);

}  // namespace velkan::fuzz
