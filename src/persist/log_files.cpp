#include "persist/log_files.h"

namespace velkan {

void readLogFiles(Engine&) {}

void writeLogFiles(Engine&) {}

void writeReadMarks(Engine&) {}

}  // namespace velkan
