#include "text/lookback.h"

namespace velkan {

void restartLookback(Engine&) {}

}  // namespace velkan
