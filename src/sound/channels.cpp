#include "sound/channels.h"

namespace velkan {

void stopAllChannels(Engine&) {}

void releaseSoundChannels(Engine&) {}

}  // namespace velkan
