#include "persist/save_point.h"

namespace velkan {

void recordSavePoint(Engine&) {}  // not built yet

}  // namespace velkan
