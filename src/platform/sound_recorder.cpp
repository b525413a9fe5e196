/*
 * Stands in for the sound device by arithmetic on the clock: starting a CD track, a one-shot wave
 * or channel, or a movie stores the time it will end. The host reads nextEndMs to learn how long
 * it may wait and takeEnds to collect the events that are due; a wave only has its end time
 * compared. Requests become log lines when there is a log.
 */
#include "platform/sound_recorder.h"

#include "base/encoding.h"
#include "platform/sound_files.h"

namespace velkan {
namespace {

std::string args(std::string_view name, bool flag) {
    return ' ' + sjisToUtf8(name) + (flag ? " 1" : " 0");
}

}  // namespace

void SoundRecorder::write(std::string_view line) {
    // Flushed line by line, so the log is complete up to the last request even if the run stops
    // abruptly.
    if (log_) *log_ << now() << ' ' << line << '\n' << std::flush;
}

void SoundRecorder::setEnd(Channel& channel, std::optional<uint64_t> endMs) {
    // Adds the change in whether an end is set: +1 from none to some, -1 back, 0 when one end
    // replaces another.
    channelEnds_ += int(endMs.has_value()) - int(channel.endMs.has_value());
    channel.endMs = endMs;
}

// Each end is cleared as its event is queued, so it is reported once, however late the call comes.
void SoundRecorder::takeEnds(std::deque<HostEvent>& queue) {
    if (cdEndMs_ && now() >= *cdEndMs_) {
        cdEndMs_.reset();
        queue.push_back(HostEvent{EventKind::CdEnded});
    }
    for (int n = 0; n < kChannels && channelEnds_ != 0; ++n) {
        Channel& channel = channels_[size_t(n)];
        if (!channel.endMs || now() < *channel.endMs) continue;
        setEnd(channel, std::nullopt);
        queue.push_back(HostEvent{EventKind::ChannelEnded, MouseButton::Left, 0, 0, n});
    }
    if (movieEndDue_ && now() >= movieEndMs_) {
        movieEndDue_ = false;
        queue.push_back(HostEvent{EventKind::MovieEnded});
    }
}

// A wave sends no event at its end, but a wait in automatic mode looks again then.
std::optional<uint64_t> SoundRecorder::nextEndMs() const {
    std::optional<uint64_t> next = cdEndMs_;
    // An end already past is ignored, since takeEnds does not clear a wave's end and it would
    // otherwise stay the earliest forever.
    if (waveEndMs_ && *waveEndMs_ > now() && (!next || *waveEndMs_ < *next)) next = waveEndMs_;
    for (size_t n = 0; n < channels_.size() && channelEnds_ != 0; ++n) {
        const auto& end = channels_[n].endMs;
        if (end && (!next || *end < *next)) next = end;
    }
    if (movieEndDue_ && (!next || movieEndMs_ < *next)) next = movieEndMs_;
    return next;
}

bool SoundRecorder::playCdTrack(int track, const std::string& path, bool loop) {
    auto length = trackLengthMs(path);
    // Checked before anything changes, so a refused track leaves no log line and the current CD
    // end in place.
    if (!length) return false;
    write("cd-play " + std::to_string(track) + (loop ? " 1" : " 0"));
    // Set for a looping track too, which therefore also reports its end.
    cdEndMs_ = now() + *length;
    return true;
}

void SoundRecorder::stopCd() {
    cdEndMs_.reset();
    write("cd-stop");
}

void SoundRecorder::setCdVolume(int percent) {
    write("cd-volume " + std::to_string(percent));
}

bool SoundRecorder::playMidi(const std::string& path, std::string_view name, bool loop) {
    if (!readMidiFile(path)) return false;
    write("midi-play" + args(name, loop));
    return true;
}

void SoundRecorder::stopMidi() {
    write("midi-stop");
}

void SoundRecorder::playWave(const std::string& path, std::string_view name, bool loop) {
    write("wave-play" + args(name, loop));
    waveEndMs_.reset();
    // A file without a readable length counts as ending at once.
    if (!loop) waveEndMs_ = now() + soundLengthMs(path).value_or(0);
}

void SoundRecorder::stopWave() {
    waveEndMs_.reset();
    write("wave-stop");
}

bool SoundRecorder::waveIsPlaying() {
    return waveEndMs_ && now() < *waveEndMs_;
}

bool SoundRecorder::playMp3(const std::string& path, std::string_view name, bool loop) {
    if (!soundLengthMs(path)) return false;
    write("mp3-play" + args(name, loop));
    return true;
}

void SoundRecorder::stopMp3() {
    write("mp3-stop");
}

void SoundRecorder::loadChannel(int channel, std::string_view name, const WaveFormat& format,
                                std::vector<uint8_t> buffer) {
    // The number indexes the array unchecked and must be from 0 to 49.
    Channel& c = channels_[size_t(channel)];
    c.name = name;
    c.lengthMs = waveDataMs(format, buffer.size());
    // Loading over a playing channel cancels its pending end.
    setEnd(c, std::nullopt);
}

void SoundRecorder::playChannel(int channel, bool loop) {
    Channel& c = channels_[size_t(channel)];
    write("channel-play " + std::to_string(channel) + args(c.name, loop));
    setEnd(c, loop ? std::nullopt : std::optional<uint64_t>(now() + c.lengthMs));
}

void SoundRecorder::stopChannel(int channel) {
    Channel& c = channels_[size_t(channel)];
    // Must come before the reset: assigning an empty Channel would drop the end without lowering
    // channelEnds_.
    setEnd(c, std::nullopt);
    c = Channel{};
    write("channel-stop " + std::to_string(channel));
}

std::optional<std::string> SoundRecorder::open(const std::string& path, std::string_view name) {
    auto facts = readMovieFacts(path);
    if (!facts) return std::string("not an AVI, MPEG or MP4 movie");
    // Reached only on success, so a failed open keeps the previous movie's facts. play takes its
    // name and length from here.
    movieName_ = name;
    movieLengthMs_ = facts->lengthMs;
    movieHasVideo_ = facts->hasVideo;
    return std::nullopt;
}

void SoundRecorder::play(int, int, bool skippable) {
    write("movie-play" + args(movieName_, skippable));
    movieEndMs_ = now() + movieLengthMs_;
    movieEndDue_ = true;
}

bool SoundRecorder::finished() {
    // Goes by time alone, whether or not takeEnds has announced the end.
    return now() >= movieEndMs_;
}

void SoundRecorder::close() {
    // A movie closed early sends no end event.
    movieEndDue_ = false;
    write("movie-stop");
}

}  // namespace velkan
