/*
 * Plays CD tracks from files in the game directory and keeps the current track, the loop flag and
 * the device's state in the shared sound state. A request goes from playCdTrack, which stops the
 * old track and records the new one, to playOnDevice, which opens the device at first use. A
 * looping track is made by requesting it again when its end is announced.
 */
#include "sound/cd_audio.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "engine/error_report.h"
#include "engine/text_format.h"
#include "platform/game_files.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr const char* kTrackExtensions[] = {"ogg", "mp3", "flac", "wav"};

std::optional<std::string> trackFile(const Engine& engine, int track) {
    for (const char* extension : kTrackExtensions) {
        // Track 3 is looked for as track03.ogg first and track03.wav last, so the list's order
        // decides when a track has several files.
        auto path = engine.gameDir.find(formatText("cd\\track%02d.%s", track, extension));
        if (path) return path;
    }
    return std::nullopt;
}

bool cdUsable(const SoundState& sound) {
    return !sound.cdDevice.failed && sound.cdEnabled;
}

// The disc ends at the highest track that has a file.
void openCdDevice(Engine& engine) {
    CdDevice& device = engine.sound.cdDevice;
    if (!cdUsable(engine.sound)) return;
    device.trackCount = 0;
    for (int track = kMaxCdTrack; track > 0 && device.trackCount == 0; --track) {
        if (trackFile(engine, track)) device.trackCount = track;
    }
    if (device.trackCount == 0) {
        // This makes cdUsable false, so later requests return early instead of searching the
        // directory again.
        device.failed = true;
        return;
    }
    device.open = true;
}

void playOnDevice(Engine& engine, int track) {
    CdDevice& device = engine.sound.cdDevice;
    if (!cdUsable(engine.sound)) return;
    if (!device.open) openCdDevice(engine);
    if (!device.open) return;
    if (device.playing) stopCdDevice(engine);
    // With files up to track 12, a request for 40 plays 12. A gap below the last track is not
    // bridged and ends in the error.
    track = std::min(track, device.trackCount);
    auto file = trackFile(engine, track);
    if (!file || !engine.host.audio().playCdTrack(track, *file, engine.sound.cdLoop)) {
        reportError(engine, "CD-DA再生エラー", formatText("Track %d cannot be played.", track));
    }
    device.playing = true;
}

// The volume steps down from full to 1 %, blocking the program meanwhile.
void fadeOut(Engine& engine) {
    Clock& clock = engine.host.clock();
    Audio& audio = engine.host.audio();
    // The division rounds down: a fade of fewer milliseconds than kFullVolume gives a step of 0,
    // and the sleep below then lasts 1 ms.
    uint32_t stepMs = uint32_t(engine.sound.cdFadeOutMs / kFullVolume);
    for (int percent = kFullVolume - 1; percent >= 1; --percent) {
        uint32_t start = clock.nowMs();
        audio.setCdVolume(percent);
        uint32_t spent = clock.nowMs() - start;
        // A 20 ms step whose volume call took 5 ms sleeps 15. The comparison keeps the unsigned
        // subtraction from wrapping when the call took longer than the step.
        clock.sleepMs(std::max<uint32_t>(stepMs > spent ? stepMs - spent : 0, 1));
    }
    stopCdDevice(engine);
    // Full volume comes back only after the stop, so the faded track is not heard loud again and
    // the next one does not start at 1 %.
    audio.setCdVolume(kFullVolume);
}

}  // namespace

void playCdTrack(Engine& engine, int track, bool loop) {
    SoundState& sound = engine.sound;
    if (track == 0) {
        stopCd(engine);
        return;
    }
    if (track == sound.currentCdTrack && sound.cdDevice.playing) return;
    stopCd(engine);
    sound.currentCdTrack = track;
    sound.cdLoop = loop;
    playOnDevice(engine, track);
}

void stopCd(Engine& engine) {
    SoundState& sound = engine.sound;
    if (sound.currentCdTrack == kNoCdTrack) return;
    sound.currentCdTrack = kNoCdTrack;
    if (sound.cdFadeOutMs <= 0 || sound.cdFadeDisabled) {
        stopCdDevice(engine);
    } else {
        fadeOut(engine);
    }
}

void stopCdDevice(Engine& engine) {
    CdDevice& device = engine.sound.cdDevice;
    if (!cdUsable(engine.sound) || !device.open || !device.playing) return;
    device.playing = false;
    engine.host.audio().stopCd();
}

void closeCdDevice(Engine& engine) {
    CdDevice& device = engine.sound.cdDevice;
    if (!cdUsable(engine.sound) || !device.open) return;
    stopCdDevice(engine);
    device.open = false;
}

void cdTrackEnded(Engine& engine) {
    SoundState& sound = engine.sound;
    sound.cdDevice.playing = false;
    if (!sound.cdLoop || sound.currentCdTrack == kNoCdTrack) return;
    int32_t fadeOutMs = sound.cdFadeOutMs;
    int track = sound.currentCdTrack;
    // The track is already silent, so a fade in stopCd would only block the program for its whole
    // length. The script's fade time is put back after the restart.
    sound.cdFadeOutMs = 0;
    sound.currentCdTrack = kRestartingCdTrack;
    playCdTrack(engine, track, true);
    sound.cdFadeOutMs = fadeOutMs;
}

void readConfigFile(Engine& engine) {
    auto bytes = engine.gameDir.read("config.txt");
    if (!bytes) return;
    std::istringstream lines(std::string(bytes->begin(), bytes->end()));
    for (std::string line; std::getline(lines, line);) {
        // A matching line only switches a setting on; without the file both stay as they were.
        if (line.starts_with("cdfadeoff")) engine.sound.cdFadeDisabled = true;
        if (line.starts_with("proportional")) engine.text.proportional = true;
    }
}

}  // namespace velkan
