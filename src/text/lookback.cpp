#include "text/lookback.h"

namespace velkan {

void restartLookback(Engine&) {}  // not built yet

}  // namespace velkan
