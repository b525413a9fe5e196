// The desktop sound device on SDL's disk driver: how soon a wave is heard
// after it is asked for, and what FluidSynth costs while MIDI plays.
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/mixer_audio.h"

namespace {

using Steady = std::chrono::steady_clock;

// A scratch directory with the disk driver's output file in it.
struct Scratch {
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velkan-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (path + "/mixed.raw").c_str(), 1);
    }
    ~Scratch() { std::filesystem::remove_all(path); }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path + "/" + name, std::ios::binary) << bytes;
        return path + "/" + name;
    }
    std::string path;
};

std::string le(uint32_t value, int bytes) {
    std::string out;
    for (int n = 0; n < bytes; ++n) out += char(value >> (8 * n));
    return out;
}

std::string toneWave(int milliseconds) {
    constexpr uint32_t kRate = 44100;
    uint32_t samples = kRate * uint32_t(milliseconds) / 1000;
    std::string data;
    for (uint32_t n = 0; n < samples; ++n) {
        data += le(uint32_t(int16_t(12000 * std::sin(2 * M_PI * 440 * n / kRate))), 2);
    }
    return "RIFF" + le(36 + uint32_t(data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
           le(1, 2) + le(kRate, 4) + le(kRate * 2, 4) + le(2, 2) + le(16, 2) + "data" +
           le(uint32_t(data.size()), 4) + data;
}

// Ten seconds of four-note chords on four instruments, a new chord every
// quarter second: busier than most game music.
std::string busyMidi() {
    std::string track;
    for (int channel = 0; channel < 4; ++channel) {
        track += std::string(1, '\0') + char(0xC0 + channel) + char(channel * 8);
    }
    for (int beat = 0; beat < 40; ++beat) {
        for (int channel = 0; channel < 4; ++channel) {
            int note = 48 + channel * 7 + beat % 12;
            track += std::string(1, '\0') + char(0x90 + channel) + char(note) + char(100);
        }
        for (int channel = 0; channel < 4; ++channel) {
            int note = 48 + channel * 7 + beat % 12;
            track += std::string(1, char(channel == 0 ? 0x30 : 0)) + char(0x80 + channel) +
                     char(note) + char(64);
        }
    }
    track += std::string("\0\xFF\x2F\0", 4);
    auto be32 = [](uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    // 96 ticks a beat at 120 beats a minute: 0x30 ticks is a quarter second.
    return std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) + "MTrk" +
           be32(uint32_t(track.size())) + track;
}

// When the mixed output first holds sound, seen from the final mix.
struct FirstSound {
    std::atomic<bool> armed{false};
    std::atomic<int64_t> heardNs{0};
    std::atomic<int64_t> previousMixNs{0};
    std::atomic<int64_t> periodNs{0};
    int rate = 44100;
};

void watchMix(int, void* stream, int length, void* data) {
    auto* first = static_cast<FirstSound*>(data);
    int64_t now = Steady::now().time_since_epoch().count();
    if (first->previousMixNs) first->periodNs = now - first->previousMixNs;
    first->previousMixNs = now;
    if (!first->armed) return;
    auto* samples = static_cast<const int16_t*>(stream);
    for (int n = 0; n < length / 2; ++n) {
        if (std::abs(samples[n]) > 64) {
            first->heardNs = now + int64_t(n / 2) * 1000000000LL / first->rate;
            first->armed = false;
            return;
        }
    }
}

void BM_WaveStartLatency(benchmark::State& state) {
    Scratch scratch;
    std::string wave = scratch.write("a.wav", toneWave(200));
    velkan::MixerAudio audio([](const velkan::HostEvent&) {});
    if (!audio.isOpen()) return state.SkipWithError("no sound device");
    FirstSound first;
    first.rate = audio.sampleRate();
    Mix_RegisterEffect(MIX_CHANNEL_POST, watchMix, nullptr, &first);
    for (auto _ : state) {
        audio.stopWave();
        std::this_thread::sleep_for(std::chrono::milliseconds(37));  // off the mixing beat
        first.heardNs = 0;
        first.armed = true;
        auto asked = Steady::now();
        audio.playWave(wave, "a.wav", false);
        while (first.armed) std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.SetIterationTime(double(first.heardNs - asked.time_since_epoch().count()) / 1e9);
    }
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
}
constexpr int kStarts = 30;
BENCHMARK(BM_WaveStartLatency)->UseManualTime()->Iterations(kStarts)->Unit(benchmark::kMillisecond);

// One period of the mixing beat: a sound asked for at a random moment waits
// half of it on average.
void BM_WaveStartLatency_reference(benchmark::State& state) {
    Scratch scratch;
    velkan::MixerAudio audio([](const velkan::HostEvent&) {});
    if (!audio.isOpen()) return state.SkipWithError("no sound device");
    FirstSound first;
    Mix_RegisterEffect(MIX_CHANNEL_POST, watchMix, nullptr, &first);
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state.SetIterationTime(double(first.periodNs) / 1e9);
    }
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
}
BENCHMARK(BM_WaveStartLatency_reference)
    ->Name("BM_WaveStartLatency/reference")
    ->UseManualTime()
    ->Iterations(kStarts)
    ->Unit(benchmark::kMillisecond);

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

constexpr auto kMidiSeconds = std::chrono::seconds(10);

// The processor time the whole program spends while ten seconds of MIDI
// play; its reference is the wall time, so the ratio is the share of one
// core.
void BM_MidiPlaybackCpu(benchmark::State& state) {
    Scratch scratch;
    std::string midi = scratch.write("busy.mid", busyMidi());
    velkan::MixerAudio audio([](const velkan::HostEvent&) {});
    if (!audio.isOpen()) return state.SkipWithError("no sound device");
    for (auto _ : state) {
        if (!audio.playMidi(midi, "busy.mid", true))
            return state.SkipWithError("MIDI does not play");
        double cpu = processCpuSeconds();
        std::this_thread::sleep_for(kMidiSeconds);
        state.SetIterationTime(processCpuSeconds() - cpu);
        audio.stopMidi();
    }
}
BENCHMARK(BM_MidiPlaybackCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MidiPlaybackCpu_reference(benchmark::State& state) {
    for (auto _ : state) {
        auto start = Steady::now();
        std::this_thread::sleep_for(kMidiSeconds);
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - start).count());
    }
}
BENCHMARK(BM_MidiPlaybackCpu_reference)
    ->Name("BM_MidiPlaybackCpu/reference")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
