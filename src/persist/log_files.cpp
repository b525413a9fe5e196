#include "persist/log_files.h"

#include <algorithm>
#include <span>

#include "engine/script_keys.h"
#include "engine/text_format.h"
#include "persist/persistent_files.h"
#include "program/engine.h"

namespace velkan {
namespace {

struct LogFile {
    const char* name;
    NameLog ScriptEngine::*log;
    bool PersistState::*on;
};

// The file log comes first, in reading and in writing.
constexpr LogFile kLogFiles[] = {
    {"Velkflog.dat", &ScriptEngine::fileLog, &PersistState::fileLogOn},
    {"Velkllog.dat", &ScriptEngine::labelLog, &PersistState::labelLogOn},
};

void scramble(std::string& bytes) {
    applyKey(std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()),
             std::span(&kOneByteKey, 1));
}

// An entry is stored between double quotes and read back as a C string, so
// one holding a byte that scrambles to either would spoil the whole file.
bool survivesScrambling(const std::string& entry) {
    return std::none_of(entry.begin(), entry.end(), [](char c) {
        uint8_t scrambled = uint8_t(c) ^ kOneByteKey;
        return scrambled == '"' || scrambled == 0;
    });
}

bool isWhiteSpace(uint8_t byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// A decimal count as the log writes it; anything else counts as none.
size_t readCount(std::span<const uint8_t> bytes, size_t& at) {
    while (at < bytes.size() && isWhiteSpace(bytes[at])) ++at;
    bool negative = at < bytes.size() && bytes[at] == '-';
    if (at < bytes.size() && (bytes[at] == '-' || bytes[at] == '+')) ++at;
    size_t count = 0;
    for (; at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9'; ++at) {
        count = std::min(count * 10 + (bytes[at] - '0'), kMaxLogNames);
    }
    while (at < bytes.size() && isWhiteSpace(bytes[at])) ++at;
    return negative ? 0 : count;
}

// Entries replace what the log held; a damaged entry (no opening quote, or
// the closing one missing) ends the list there.
void parseLog(std::span<const uint8_t> bytes, NameLog& log) {
    size_t at = 0;
    size_t count = readCount(bytes, at);
    log.clear();
    for (size_t n = 0; n < count; ++n) {
        if (at >= bytes.size() || bytes[at] != '"') return;
        auto closing = std::find(bytes.begin() + at + 1, bytes.end(), '"');
        if (closing == bytes.end()) return;
        std::string entry(bytes.begin() + at + 1, closing);
        scramble(entry);
        log.add(entry.substr(0, entry.find('\0')));
        at = size_t(closing - bytes.begin()) + 1;
    }
}

std::string formatLog(const NameLog& log) {
    std::string entries;
    int count = 0;
    for (const std::string& name : log.names()) {
        if (!survivesScrambling(name)) continue;
        std::string scrambled = name;
        scramble(scrambled);
        entries += '"' + scrambled + '"';
        ++count;
    }
    return formatText("%d\n", count) + entries;
}

}  // namespace

void readLogFiles(Engine& engine) {
    engine.persist.logFilesRead = true;
    for (const LogFile& file : kLogFiles) {
        if (!(engine.persist.*file.on)) continue;
        if (auto bytes = readPersistentFile(engine, file.name)) parseLog(*bytes, engine.*file.log);
    }
}

void writeLogFiles(Engine& engine) {
    if (!engine.persist.logFilesRead) return;
    for (const LogFile& file : kLogFiles) {
        if (engine.persist.*file.on)
            writePersistentFile(engine, file.name, formatLog(engine.*file.log));
    }
}

void commandFilelog(Engine& engine) {
    engine.persist.fileLogOn = true;
}

void commandLabellog(Engine& engine) {
    engine.persist.labelLogOn = true;
}

}  // namespace velkan
