#include "sound/channels.h"

namespace velkan {

void stopAllChannels(Engine&) {}

void releaseSoundChannels(Engine&) {}

bool voiceLetsAutoModeGoOn(Engine&) {
    return true;
}

}  // namespace velkan
