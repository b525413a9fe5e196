#include "persist/save_point.h"

namespace velkan {

void recordSavePoint(Engine&) {}

}  // namespace velkan
