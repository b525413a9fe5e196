/*
 * Tracks which script offsets execution has reached, as bits in a vector that the definition
 * command sizes, the stored file fills, each reached element updates and the program's end writes
 * back. An empty vector means marks are not kept, so marking and writing then do nothing.
 */
#include "persist/read_marks.h"

#include <algorithm>

#include "persist/persistent_files.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr const char* kReadMarksFile = "kidoku.dat";

struct MarkPlace {
    uint32_t byteIndex;
    uint8_t bit;
};

// Offset 13 gives byte 1 and bit 0x20. A negative offset becomes a huge unsigned one, whose byte
// index fails the size checks of the callers.
MarkPlace placeOf(int32_t offset) {
    uint32_t unsignedOffset = uint32_t(offset);
    return {unsignedOffset / 8, uint8_t(1u << (unsignedOffset % 8))};
}

}  // namespace

bool isRead(const Engine& engine, int32_t offset) {
    const std::vector<uint8_t>& marks = engine.persist.readMarks;
    MarkPlace place = placeOf(offset);
    return place.byteIndex < marks.size() && (marks[place.byteIndex] & place.bit);
}

void markRead(Engine& engine) {
    std::vector<uint8_t>& marks = engine.persist.readMarks;
    if (marks.empty()) return;
    int32_t offset = engine.script.scriptCursor;
    // Asked before the bit is set below; afterwards every offset with a bit would look read and
    // skip mode would run on.
    if (!isRead(engine, offset)) engine.input.skipMode = false;
    MarkPlace place = placeOf(offset);
    if (place.byteIndex < marks.size()) marks[place.byteIndex] |= place.bit;
}

bool skipModeMayStart(const Engine& engine) {
    return engine.persist.readMarks.empty() || isRead(engine, engine.script.scriptCursor);
}

void readReadMarks(Engine& engine) {
    std::vector<uint8_t>& marks = engine.persist.readMarks;
    auto bytes = readPersistentFile(engine, kReadMarksFile);
    if (!bytes) return;
    // A shorter file leaves the remaining marks as they were.
    std::copy_n(bytes->begin(), std::min(bytes->size(), marks.size()), marks.begin());
}

void writeReadMarks(Engine& engine) {
    const std::vector<uint8_t>& marks = engine.persist.readMarks;
    if (marks.empty()) return;
    writePersistentFile(engine, kReadMarksFile, marks);
}

// One bit per script byte; a script shorter than 8 bytes keeps no marks.
void commandKidokuskip(Engine& engine) {
    // Sized before the file is read, since reading never grows the vector; 20 script bytes give 2
    // mark bytes.
    engine.persist.readMarks.assign(size_t(engine.script.scriptLength) / 8, 0);
    readReadMarks(engine);
}

}  // namespace velkan
