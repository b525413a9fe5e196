/*
 * Stores and restores the global variables as pairs of a number and a string in index order,
 * through one function for both directions.
 */
#include "persist/global_variables.h"

#include <limits>

#include "persist/field_stream.h"
#include "persist/persistent_files.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr size_t kWhole = std::numeric_limits<size_t>::max();

void serializeGlobals(Variables& vars, FieldStream& stream) {
    // No index is stored, so position alone ties a value to its variable; moving the lower bound
    // would shift every value in existing files.
    for (int n = kLocalVariableCount; n < kVariableCount; ++n) {
        stream.integer(vars.numeric[size_t(n)]);
        stream.string(vars.strings[size_t(n)], kWhole);
    }
}

}  // namespace

// A missing file reads as an empty one: every field 0 or empty.
void readGlobalVariables(Engine& engine) {
    auto bytes = readPersistentFile(engine, kGlobalVariablesFile);
    // The stream keeps only a view of its bytes, so this must outlive it.
    std::vector<uint8_t> none;
    FieldStream stream = FieldStream::reader(bytes ? *bytes : none);
    serializeGlobals(engine.vars, stream);
}

void writeGlobalVariables(Engine& engine) {
    if (!engine.persist.globalVariablesOn) return;
    std::vector<uint8_t> image;
    FieldStream stream = FieldStream::writer(image);
    serializeGlobals(engine.vars, stream);
    writePersistentFile(engine, kGlobalVariablesFile, stream.written());
}

}  // namespace velkan
