#pragma once

namespace velkan {

struct Engine;

// CD tracks are the files "cd\trackNN" of the game directory; with none the
// CD device counts as failed for the rest of the run.

// Track 0 stops the CD; the track already playing goes on untouched.
void playCdTrack(Engine& engine, int track, bool loop);
// Fades out over cdFadeOutMs unless that is 0 or "cdfadeoff" is set.
void stopCd(Engine& engine);
void stopCdDevice(Engine& engine);
void closeCdDevice(Engine& engine);
// The track has played to its end: a looping one starts again, unfaded.
void cdTrackEnded(Engine& engine);

// "config.txt", read once at start-up. A line that begins with "cdfadeoff"
// makes the CD stop without fading; one that begins with "proportional",
// which a translation ships, lays half-width text out by its own widths.
void readConfigFile(Engine& engine);

}  // namespace velkan
