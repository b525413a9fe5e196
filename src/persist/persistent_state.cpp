/*
 * Runs the three writers in turn; the global variables and logs are skipped while their switches
 * are off.
 */
#include "persist/persistent_state.h"

#include "persist/environment_file.h"
#include "persist/global_variables.h"
#include "persist/log_files.h"

namespace velkan {

void writePersistentState(Engine& engine) {
    writeGlobalVariables(engine);
    writeEnvironmentFile(engine);
    writeLogFiles(engine);
}

}  // namespace velkan
