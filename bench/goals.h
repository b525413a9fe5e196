#pragma once
#include <string_view>

namespace velkan::bench {

// What a figure is read from: its time over its reference's, one of its
// counters, or its own time in the benchmark's unit.
enum class Reading { RatioToReference, Counter, Time };

// A goal a player would notice missing. `atMost` false is "at least".
struct Goal {
    std::string_view benchmark;
    Reading reading;
    bool atMost;
    double limit;
    std::string_view unit;
    std::string_view counter = {};  // for Reading::Counter
};

// Every Google Benchmark figure that has a goal, in one place, but for the
// pixel figures below.
inline constexpr Goal kGoals[] = {
    {"BM_Present/desktop", Reading::RatioToReference, true, 2, "x memcpy"},
    {"BM_LoadJpeg", Reading::RatioToReference, true, 1.1, "x libjpeg"},
    {"BM_DecodeLzss", Reading::RatioToReference, true, 1.0, "x inflate"},
    {"BM_ExecutionLoop", Reading::Counter, true, 100, "ns", "ns_per_element"},
    {"BM_TypeNewCharacters", Reading::RatioToReference, true, 1.5, "x FreeType"},
    {"BM_SkipThroughStory/warm", Reading::Counter, false, 30000, "lines/s", "lines_per_second"},
    {"BM_SkipThroughStory/cold", Reading::Counter, false, 15000, "lines/s", "lines_per_second"},
    {"BM_SkipThroughStory/cold", Reading::Counter, false, 95, "% glyph hits", "glyph_hit_percent"},
    {"BM_SkipThroughStory/varied_warm", Reading::Counter, false, 30000, "lines/s",
     "lines_per_second"},
    {"BM_SkipThroughStory/varied_cold", Reading::Counter, false, 15000, "lines/s",
     "lines_per_second"},
    {"BM_HeadlessWait/wait600000", Reading::Counter, false, 10000, "x real", "virtual_x_real"},
    {"BM_HeadlessWait/clickwait_cursor_and_10_sprites", Reading::Counter, false, 1000, "x real",
     "virtual_x_real"},
    {"BM_WaveStartLatency", Reading::Time, true, 30, "ms"},
    {"BM_MidiPlaybackCpu", Reading::RatioToReference, true, 0.05, "of a core"},
};

// The pixel figures, measured once on every processor path the machine has
// as "NAME@path" (registerOnEachPath). Each goal holds on every path but
// the baseline, which has kBaselineAllowance times the room.
inline constexpr double kBaselineAllowance = 2;
inline constexpr Goal kPathGoals[] = {
    {"BM_DrawPicture/copy", Reading::RatioToReference, true, 1.5, "x memcpy"},
    {"BM_DrawPicture/colour_key", Reading::RatioToReference, true, 4, "x memcpy"},
    {"BM_DrawPicture/alpha_mask", Reading::RatioToReference, true, 4, "x memcpy"},
    {"BM_DrawPicture/alpha_mask_level", Reading::RatioToReference, true, 4, "x memcpy"},
    {"BM_DrawPicture/copy_alpha_level", Reading::RatioToReference, true, 4, "x memcpy"},
    {"BM_DrawPicture/first_draw_colour_key", Reading::RatioToReference, true, 4, "x memcpy"},
    {"BM_DrawPicture/first_draw_alpha_mask", Reading::RatioToReference, true, 4, "x memcpy"},
    {"BM_ComposeScene/sprites64", Reading::RatioToReference, true, 5, "x memcpy"},
    {"BM_Present/screen", Reading::RatioToReference, true, 1.5, "x memcpy"},
    {"BM_EffectFrames/cross_fade", Reading::RatioToReference, true, 3, "x memcpy"},
    {"BM_EffectFrames/mask_wipe", Reading::RatioToReference, true, 3, "x memcpy"},
    {"BM_EffectFrames/mosaic_in", Reading::RatioToReference, true, 3, "x memcpy"},
    {"BM_EffectFrames/soft_mask", Reading::RatioToReference, true, 3, "x memcpy"},
};

}  // namespace velkan::bench
