#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
}

namespace velkan::media {

// The encoder's first sample format: FFmpeg 7.1 hands the list out through a
// call and deprecates the field older ones have.
AVSampleFormat firstSampleFormat(const AVCodec* codec);

}  // namespace velkan::media
