#include "sound/channels.h"

namespace velkan {

void stopAllChannels(Engine&) {}  // not built yet

void releaseSoundChannels(Engine&) {}  // not built yet

bool voiceLetsAutoModeGoOn(Engine&) {
    return true;
}

}  // namespace velkan
