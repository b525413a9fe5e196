#include "sound/mp3.h"

namespace velkan {

void stopMp3(Engine&) {}

}  // namespace velkan
