#pragma once
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace velkan {

// Opens a game's media file for reading: a local file only, no network, no
// device, and no demuxer (playlists, concatenations) reaching anything else.
// FFmpeg's warnings stay off standard error. 0 or FFmpeg's error.
int openMediaFile(AVFormatContext** format, const std::string& path);
// Text for an FFmpeg error.
std::string mediaErrorText(int error);

// The decoder of one of the file's streams; null when there is none.
AVCodecContext* openStreamDecoder(AVFormatContext* format, int stream);

// Converts the decoder's sound to 16-bit stereo at `rate`; null when it
// cannot.
SwrContext* stereoResampler(const AVCodecContext& sound, int rate);

}  // namespace velkan
