// Any bytes as the file log, the label log and the read marks (split at
// 0xFF): the logs keep no more names than they hold, and what is read is
// written back in a form that reads the same.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "persist/log_files.h"
#include "persist/read_marks.h"
#include "program/engine.h"

namespace {

using namespace velkan;

constexpr uint8_t kFileSeparator = 0xFF;
constexpr const char* kFiles[] = {"Velkflog.dat", "Velkllog.dat", "kidoku.dat"};
constexpr size_t kReadMarkBytes = 64;

void prepare(Engine& engine) {
    engine.persist.fileLogOn = engine.persist.labelLogOn = true;
    engine.persist.readMarks.assign(kReadMarkBytes, 0);
}

// Names that cannot be stored are left out when written; the others come back in order.
bool keptInOrder(const NameLog& written, const NameLog& readBack) {
    const auto& all = written.names();
    auto at = all.begin();
    for (const std::string& name : readBack.names()) {
        at = std::find(at, all.end(), name);
        if (at == all.end()) return false;
        ++at;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enterEmptyGameDir();
    auto parts = fuzz::splitInput(std::span(data, size), kFileSeparator);
    for (size_t i = 0; i < parts.size() && i < std::size(kFiles); ++i) {
        fuzz::writeGameFile(kFiles[i], parts[i]);
    }
    fuzz::QuietEngine first;
    prepare(*first.engine);
    readLogFiles(*first.engine);
    readReadMarks(*first.engine);
    const Engine& read = *first.engine;
    fuzz::require(read.fileLog.names().size() <= kMaxLogNames);
    fuzz::require(read.labelLog.names().size() <= kMaxLogNames);
    fuzz::require(read.persist.readMarks.size() == kReadMarkBytes);

    writeLogFiles(*first.engine);
    writeReadMarks(*first.engine);
    fuzz::QuietEngine second;
    prepare(*second.engine);
    readLogFiles(*second.engine);
    readReadMarks(*second.engine);
    fuzz::require(second.engine->persist.readMarks == read.persist.readMarks);
    fuzz::require(keptInOrder(read.fileLog, second.engine->fileLog));
    fuzz::require(keptInOrder(read.labelLog, second.engine->labelLog));
    return 0;
}
