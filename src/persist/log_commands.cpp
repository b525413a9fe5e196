#include "persist/log_commands.h"

#include "persist/log_files.h"
#include "program/engine.h"

namespace velkan {

// One bit per script byte; a script shorter than 8 bytes keeps no marks.
void commandKidokuskip(Engine& engine) {
    engine.persist.readMarks.assign(size_t(engine.script.scriptLength) / 8, 0);
    readReadMarks(engine);
}

void commandFilelog(Engine& engine) {
    engine.persist.fileLogOn = true;
}

void commandLabellog(Engine& engine) {
    engine.persist.labelLogOn = true;
}

}  // namespace velkan
