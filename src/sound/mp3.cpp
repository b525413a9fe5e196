#include "sound/mp3.h"

namespace velkan {

void stopMp3(Engine&) {}  // not built yet

}  // namespace velkan
