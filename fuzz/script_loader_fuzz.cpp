// Any bytes as the script files: numbered text files (split at 0xFF) read in
// text mode, or one scrambled file. The loaded text keeps its layout: each
// file's end recorded, an LF after every file, nothing beyond the capacity.
#include <cstdint>
#include <span>

#include "engine/limits.h"
#include "engine/program_exit.h"
#include "engine/script_keys.h"
#include "engine/script_loader.h"
#include "engine/text_format.h"
#include "fuzz_support.h"
#include "program/engine.h"

namespace {

using namespace velkan;

constexpr uint8_t kFileSeparator = 0xFF;

void writeScriptFiles(std::span<const uint8_t> bytes) {
    uint8_t source = bytes.empty() ? 0 : bytes[0] % 3;
    auto rest = bytes.empty() ? bytes : bytes.subspan(1);
    if (source == 1) return fuzz::writeGameFile(kFiveByteKeyFile, rest);
    if (source == 2) return fuzz::writeGameFile(kOneByteKeyFile, rest);
    auto files = fuzz::splitInput(rest, kFileSeparator);
    for (size_t n = 0; n < files.size() && n < size_t(kScriptFileCount); ++n) {
        fuzz::writeGameFile(formatText("%d.txt", int(n)), files[n]);
    }
}

void requireLayout(const ScriptStore& script) {
    fuzz::require(script.scriptLength == int32_t(script.text.size()));
    fuzz::require(script.scriptLength < kScriptCapacity);
    fuzz::require(script.text.empty() || script.text.back() == '\n');
    for (int32_t end : script.fileEndOffsets) {
        fuzz::require(end == kNoScriptFile || (end >= 0 && end < script.scriptLength));
        fuzz::require(end == kNoScriptFile || script.text[end] == '\n');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterEmptyGameDir();
    writeScriptFiles(std::span(data, size));
    fuzz::QuietEngine quiet;
    try {
        loadScript(*quiet.engine);
    } catch (const FatalScriptError&) {
        return 0;
    }
    requireLayout(quiet.engine->script);
    return 0;
}
