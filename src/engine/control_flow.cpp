#include "engine/control_flow.h"

#include "engine/program_exit.h"

namespace velkan {

void commandEnd(Engine&, bool) { throw ProgramEnd{}; }

}  // namespace velkan
