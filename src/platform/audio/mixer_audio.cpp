/*
 * Plays waves, sound channels and MIDI through SDL_mixer on one output device, and adds the CD,
 * MP3 and pushed movie samples in a post-mix hook. Control enters from two sides: the owner's
 * calls, and SDL_mixer's callbacks, which reach the object through theDevice. A looping MIDI piece
 * that ends is handed to the restarter thread, which plays it again. Where both are held,
 * musicLock_ is taken before restartLock_, and restartLock_ is released before any call into
 * SDL_mixer. Without a device open_ stays false and nothing plays.
 */
#include "platform/audio/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef VELKAN_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cstring>
#include <iostream>

#include "platform/audio/sound_font.h"
#include "platform/sound_files.h"

namespace velkan {
namespace {

constexpr int kOutputRate = 44100;
// Small enough for a sound to start within a few milliseconds.
constexpr int kOutputFrames = 512;

// SDL_mixer's end callbacks carry no context: the one device lives here.
MixerAudio* theDevice = nullptr;

// The low byte goes first, as RIFF stores numbers, and bits above 16 are dropped, which put32
// relies on for its lower half. 44100 (0xAC44) becomes 0x44, 0xAC. The vector must already reach
// past at + 1.
void put16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = uint8_t(value);
    out[at + 1] = uint8_t(value >> 8);
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    put16(out, at, value);
    put16(out, at + 2, value >> 16);
}

// The channel's buffer as a WAV file in memory, for SDL to convert; its
// format chunk whole, as decoding needs it.
std::vector<uint8_t> asWaveFile(const WaveFormat& format, const std::vector<uint8_t>& data) {
    constexpr size_t kFormatAt = 20;
    constexpr size_t kFormatFields = 16;
    // The 8 are the data chunk's tag and size. Without an extension the tag is at 36, the size at
    // 40 and the samples start at 44.
    const size_t dataAt = kFormatAt + kFormatFields + format.extension.size() + 8;
    std::vector<uint8_t> file(dataAt + data.size());
    std::memcpy(file.data(), "RIFF\0\0\0\0WAVEfmt ", 16);
    // RIFF sizes leave out the tag and the size field themselves: 100 bytes of data without an
    // extension make a file of 144 bytes and a value of 136 here.
    put32(file, 4, uint32_t(file.size() - 8));
    put32(file, 16, uint32_t(kFormatFields + format.extension.size()));
    put16(file, kFormatAt, format.formatTag);
    put16(file, kFormatAt + 2, format.channels);
    put32(file, kFormatAt + 4, format.samplesPerSecond);
    put32(file, kFormatAt + 8, format.bytesPerSecond);
    put16(file, kFormatAt + 12, format.blockAlign);
    put16(file, kFormatAt + 14, format.bitsPerSample);
    std::copy(format.extension.begin(), format.extension.end(),
              file.begin() + long(kFormatAt + kFormatFields));
    std::memcpy(file.data() + dataAt - 8, "data", 4);
    put32(file, dataAt - 4, uint32_t(data.size()));
    std::copy(data.begin(), data.end(), file.begin() + long(dataAt));
    return file;
}

// SDL reads float samples of 32 bits only: 64-bit ones are narrowed.
std::optional<std::vector<uint8_t>> narrowedFloats(WaveFormat& format,
                                                   const std::vector<uint8_t>& data) {
    constexpr uint16_t kFloat = 3;
    constexpr uint16_t kWideBits = 64;
    if (formatKind(format) != kFloat || format.bitsPerSample != kWideBits) return std::nullopt;
    // The division drops an incomplete last sample: 20 bytes hold two doubles and give 8 bytes.
    std::vector<uint8_t> narrowed(data.size() / sizeof(double) * sizeof(float));
    for (size_t n = 0; n < narrowed.size() / sizeof(float); ++n) {
        double wide = 0;
        std::memcpy(&wide, data.data() + n * sizeof(double), sizeof(double));
        auto sample = float(wide);
        std::memcpy(narrowed.data() + n * sizeof(float), &sample, sizeof(float));
    }
    // The format must now describe the narrowed data, or the wave header built from it would be
    // wrong. Stereo at 44100 gets a block of 8 bytes and 352800 bytes a second; the block comes
    // first because the rate is computed from it.
    format.formatTag = kFloat;
    format.bitsPerSample = 8 * sizeof(float);
    format.blockAlign = uint16_t(format.channels * sizeof(float));
    format.bytesPerSecond = format.samplesPerSecond * format.blockAlign;
    format.extension.clear();
    return narrowed;
}

// A chunk SDL converts to the device's format.
Mix_Chunk* chunkOf(WaveFormat format, const std::vector<uint8_t>& data) {
    // This may rewrite format, the function's own copy, so it has to come before the header is
    // built.
    auto narrowed = narrowedFloats(format, data);
    std::vector<uint8_t> file = asWaveFile(format, narrowed ? *narrowed : data);
    // SDL reads `file` in place, which is enough because the chunk is fully converted into its own
    // memory before this returns. A sound SDL cannot load gives null.
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1);
}

#ifdef VELKAN_HAVE_ALSA
// ALSA writes a line for each device it cannot open; velkan's own message
// says once that the game plays silent.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void silenceAlsa() {
#ifdef VELKAN_HAVE_ALSA
    snd_lib_error_set_handler(ignoreAlsaError);
#endif
}

}  // namespace

MixerAudio::MixerAudio(PostEvent post, Wake wake) : post_(std::move(post)), wake_(std::move(wake)) {
    // Done before SDL tries any device, since those attempts are what make ALSA write.
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, 2, kOutputFrames) != 0) {
        std::cerr << "velkan: no sound device (" << SDL_GetError() << "); the game plays silent\n";
        return;
    }
    int channels = 0;
    Uint16 format = 0;
    // The rate asked for is only a request. The streams must resample to the rate the device
    // reports.
    Mix_QuerySpec(&rate_, &format, &channels);
    Mix_Init(MIX_INIT_MID);
    // Indices 0 to 49 are the sound channels and 50 is the wave, 51 in all.
    Mix_AllocateChannels(kSoundChannels + 1);
    cd_ = std::make_unique<MusicStream>(rate_, [this] { post_(HostEvent{EventKind::CdEnded}); });
    mp3_ = std::make_unique<MusicStream>(rate_, nullptr);
    // The hooks can run on the audio thread as soon as they are set, and use theDevice and both
    // streams without a null check, so these are set up first.
    theDevice = this;
    Mix_ChannelFinished([](int channel) { theDevice->channelFinished(channel); });
    Mix_HookMusicFinished([] { theDevice->musicFinished(); });
    Mix_SetPostMix([](void*, Uint8* stream, int length) { theDevice->mixStream(stream, length); },
                   nullptr);
    open_ = true;
    restarter_ = std::thread([this] { restartLoopingMusic(); });
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    {
        // The flag changes under the lock, so the restarter cannot miss the notice between testing
        // its condition and going to sleep.
        std::lock_guard lock(restartLock_);
        closing_ = true;
    }
    restartWake_.notify_one();
    restarter_.join();
    // With the restarter joined, nothing can start the music again. The hooks go next, so that the
    // halts below report no ends and mixStream is not called on streams already destroyed. Chunks
    // and music are freed only once nothing plays them.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    cd_.reset();
    mp3_.reset();
    for (Mix_Chunk*& chunk : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    theDevice = nullptr;
}

// Runs on the audio thread, or inside a halt on this one.
void MixerAudio::musicFinished() {
    // Only restartLock_ is taken here. This can run under SDL's audio lock, which other threads
    // take after musicLock_, so waiting for musicLock_ could deadlock.
    if (haltingMusic_) return;
    std::lock_guard lock(restartLock_);
    if (!musicLoops_) return;
    restartDue_ = musicPlays_;
    restartWake_.notify_one();
}

void MixerAudio::channelFinished(int channel) {
    // A halt by haltChannel also ends up here, but is not an end the game should hear of.
    if (halting_[size_t(channel)]) return;
    if (channel == kWaveChannel) {
        if (wake_) wake_();
        return;
    }
    post_(HostEvent{EventKind::ChannelEnded, MouseButton::Left, 0, 0, channel});
}

// SDL_mixer's functions must not be called from its finish hook, so musicFinished only records the
// play that ended and this thread starts it again.
void MixerAudio::restartLoopingMusic() {
    std::unique_lock lock(restartLock_);
    while (true) {
        restartWake_.wait(lock, [this] { return closing_ || restartDue_; });
        if (closing_) return;
        // A piece that ended 120 ms after its start waits until 500 ms; for one that ran 3 s the
        // time is already past and it restarts at once. stopMusic empties restartDue_, which
        // breaks off the wait.
        bool cancelled = restartWake_.wait_until(lock, musicStarted_ + MusicStream::kShortestLoop,
                                                 [this] { return closing_ || !restartDue_; });
        if (cancelled) continue;
        uint64_t play = *restartDue_;
        restartDue_.reset();
        // restartMusic locks restartLock_ itself, after musicLock_; holding it here would
        // deadlock.
        lock.unlock();
        restartMusic(play);
        lock.lock();
    }
}

void MixerAudio::restartMusic(uint64_t play) {
    std::lock_guard music(musicLock_);
    {
        std::lock_guard lock(restartLock_);
        // The music may have been stopped or replaced before musicLock_ was obtained. If play 4
        // ended and playMidi has since begun play 5, the numbers differ and nothing restarts. A
        // restart keeps its number, so its next end still matches.
        if (play != musicPlays_ || !musicLoops_ || !music_) return;
        musicStarted_ = Clock::now();
    }
    Mix_PlayMusic(music_, 1);
}

// The caller holds musicLock_.
void MixerAudio::stopMusic() {
    if (!open_ || !music_) return;
    {
        // Looping is switched off before the halt, so that neither a waiting restart nor a late
        // end brings the piece back.
        std::lock_guard lock(restartLock_);
        musicLoops_ = false;
        restartDue_.reset();
    }
    restartWake_.notify_one();
    haltingMusic_ = true;
    Mix_HaltMusic();
    haltingMusic_ = false;
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

// FFmpeg takes a file of any content for sound of the kind its name says;
// what is no sound is refused here, as the recording side refuses it.
bool MixerAudio::playCdTrack(int, const std::string& path, bool) {
    // The track number and the loop flag are not used: a track plays once. open_ is tested first
    // because cd_ is null without a device.
    return open_ && trackLengthMs(path) && cd_->play(path, false);
}

void MixerAudio::stopCd() {
    if (open_) cd_->stop();
}

void MixerAudio::setCdVolume(int percent) {
    if (open_) cd_->setVolume(percent);
}

// Without a sound font FluidSynth plays nothing: the player hears why once.
bool MixerAudio::prepareMidi() {
    // The answer is kept for the object's lifetime, so a font installed later is not noticed.
    if (!soundFontChecked_) {
        soundFontChecked_ = true;
        auto font = findSoundFont();
        soundFontFound_ = font.has_value();
        if (font) {
            Mix_SetSoundFonts(font->c_str());
        } else {
            std::cerr << "velkan: no General MIDI sound font found, so MIDI music stays silent. "
                         "Install fluid-soundfont-gm, or name one in $VELKAN_SOUNDFONT or as "
                         "\"soundfont = PATH\" in ~/.config/velkan/velkan.conf\n";
        }
    }
    return soundFontFound_;
}

// The synthesiser gets only a whole MIDI file, from memory: an RMID file's
// inner one.
bool MixerAudio::playMidi(const std::string& path, std::string_view, bool loop) {
    auto midi = readMidiFile(path);
    // A refusal here comes before stopMusic, so a piece already playing goes on.
    if (!open_ || !midi || !prepareMidi()) return false;
    std::lock_guard lock(musicLock_);
    stopMusic();
    // The old piece reads midi_ in place until it is freed, so the buffer may be replaced only
    // after stopMusic.
    midi_ = std::move(*midi);
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(midi_.data(), int(midi_.size())), 1);
    if (!music_) return false;
    {
        // Set before playing starts, because a very short piece can end on the audio thread before
        // Mix_PlayMusic returns, and musicFinished needs the loop flag and the play number.
        std::lock_guard restart(restartLock_);
        musicLoops_ = loop;
        ++musicPlays_;
        musicStarted_ = Clock::now();
    }
    // A looping piece is also played just once here; its repeats come from the restarter.
    if (Mix_PlayMusic(music_, 1) != 0) {
        stopMusic();
        return false;
    }
    return true;
}

void MixerAudio::stopMidi() {
    std::lock_guard lock(musicLock_);
    stopMusic();
}

bool MixerAudio::playMp3(const std::string& path, std::string_view, bool loop) {
    return open_ && soundLengthMs(path) && mp3_->play(path, loop);
}

void MixerAudio::stopMp3() {
    if (open_) mp3_->stop();
}

// Halts the channel and frees its chunk, in that order because the mixer reads the samples while
// they play. `channel` must be 0 to 50, as it indexes the arrays unchecked. An empty channel is
// left alone, so repeated calls do no harm.
void MixerAudio::haltChannel(int channel) {
    Mix_Chunk*& chunk = chunks_[size_t(channel)];
    if (!open_ || !chunk) return;
    halting_[size_t(channel)] = true;
    Mix_HaltChannel(channel);
    halting_[size_t(channel)] = false;
    Mix_FreeChunk(chunk);
    chunk = nullptr;
}

void MixerAudio::playWave(const std::string& path, std::string_view, bool loop) {
    // The old wave stops even when the new file turns out to be unreadable.
    haltChannel(kWaveChannel);
    if (!open_) return;
    if (auto wave = readWaveFile(path)) {
        chunks_[kWaveChannel] = chunkOf(waveFormatOf(wave->format), wave->data);
    }
    if (chunks_[kWaveChannel]) Mix_PlayChannel(kWaveChannel, chunks_[kWaveChannel], loop ? -1 : 0);
}

void MixerAudio::stopWave() {
    haltChannel(kWaveChannel);
}

bool MixerAudio::waveIsPlaying() {
    return open_ && Mix_Playing(kWaveChannel);
}

void MixerAudio::closeChannels() {
    // The wave, on channel 50, is not touched.
    for (int channel = 0; channel < kSoundChannels; ++channel) haltChannel(channel);
}

void MixerAudio::loadChannel(int channel, std::string_view, const WaveFormat& format,
                             std::vector<uint8_t> buffer) {
    haltChannel(channel);
    if (!open_) return;
    chunks_[size_t(channel)] = chunkOf(format, buffer);
}

void MixerAudio::playChannel(int channel, bool loop) {
    if (Mix_Chunk* chunk = chunks_[size_t(channel)]) Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudio::stopChannel(int channel) {
    // This frees the chunk too, so the channel needs loadChannel again before playChannel has
    // anything to play.
    haltChannel(channel);
}

void MixerAudio::push(const int16_t* frames, size_t count) {
    std::lock_guard lock(streamLock_);
    stream_.insert(stream_.end(), frames, frames + count * 2);
}

size_t MixerAudio::queuedFrames() const {
    std::lock_guard lock(streamLock_);
    return stream_.size() / 2;
}

void MixerAudio::clear() {
    std::lock_guard lock(streamLock_);
    stream_.clear();
}

// The CD track, the MP3 and the movie's sound are added to what the
// channels and the MIDI made.
void MixerAudio::mixStream(uint8_t* stream, int length) {
    // `length` is in bytes: 2048 of them are 1024 samples, or 512 stereo frames.
    size_t frames = size_t(length) / sizeof(int16_t) / 2;
    cd_->mixInto(reinterpret_cast<int16_t*>(stream), frames);
    mp3_->mixInto(reinterpret_cast<int16_t*>(stream), frames);
    std::lock_guard lock(streamLock_);
    size_t samples = std::min(stream_.size(), size_t(length) / sizeof(int16_t));
    auto* out = reinterpret_cast<int16_t*>(stream);
    for (size_t n = 0; n < samples; ++n) {
        // The sum is made in int and then limited: 30000 + 10000 gives 32767, where 16 bits would
        // wrap to a negative value and crackle.
        out[n] = int16_t(std::clamp(int(out[n]) + stream_[n], -32768, 32767));
    }
    stream_.erase(stream_.begin(), stream_.begin() + long(samples));
}

}  // namespace velkan
