#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/limits.h"

namespace velkan {

enum class ScriptSource { NumberedFiles, FiveByteKey, OneByteKey };

// The loaded script: Shift-JIS text, lines ending in LF, one LF appended
// after every file read, then a NUL. Execution is an offset into it.
struct ScriptStore {
    std::string text;  // holds scriptLength bytes; text[length] is the NUL
    int32_t scriptLength = 0;
    int32_t scriptCursor = 0;
    ScriptSource source = ScriptSource::NumberedFiles;
    std::array<int32_t, kScriptFileCount> fileEndOffsets = filled(kNoScriptFile);
    bool largeScreen = false;  // the script begins with ";mode800"

    // The byte at an offset, NUL outside the text.
    unsigned char at(int32_t offset) const {
        return (offset >= 0 && offset < scriptLength) ? static_cast<unsigned char>(text[offset])
                                                      : 0;
    }
    unsigned char current() const { return at(scriptCursor); }

private:
    static std::array<int32_t, kScriptFileCount> filled(int32_t value) {
        std::array<int32_t, kScriptFileCount> a;
        a.fill(value);
        return a;
    }
};

}  // namespace velkan
