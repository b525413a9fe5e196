/*
 * Plays a movie while its caller waits: finds and opens the file, suspends the window's painting,
 * starts the player and handles events until the end or a permitted click. stopMovie then closes
 * the player and repaints, and the file's copy goes last. The movieOpen flag makes a repeated stop
 * do nothing.
 */
#include "sound/movie.h"

#include "engine/error_report.h"
#include "graphics/scene/screen.h"
#include "program/engine.h"
#include "program/event_wait.h"
#include "sound/sound_files.h"

namespace velkan {
namespace {

void openMovie(Engine& engine, const SoundFile& file, std::string_view name) {
    MoviePlayer& player = engine.host.moviePlayer();
    if (auto failure = player.open(file.path, name)) reportError(engine, "AVI Error 1", *failure);
    engine.sound.movieOpen = true;
    if (!player.hasVideo()) reportError(engine, "AVI Error 2", "The file has no video stream.");
}

// The player announces its end as an event, so the wait sleeps until one comes.
void waitForMovieEnd(Engine& engine, bool clickSkips) {
    for (;;) {
        if (clickSkips && engine.input.leftClickSeen) return;
        if (engine.host.moviePlayer().finished()) return;
        waitForNextEvent(engine, Deadline(engine.host.clock().nowMs()));
    }
}

}  // namespace

void playAvi(Engine& engine, std::string_view name, bool clickSkips) {
    SoundState& sound = engine.sound;
    auto file = findSoundFile(engine, name);
    if (!file) return;
    // Only the copy moves into the sound state, where deleteMovieCopy finds it; openMovie still
    // needs the file's path.
    sound.movieCopy = std::move(file->copy);
    openMovie(engine, *file, name);
    sound.paintingSuspended = true;
    engine.host.moviePlayer().play(engine.screen.screenWidth, engine.screen.screenHeight,
                                   clickSkips);
    waitForMovieEnd(engine, clickSkips);
    // The player has to close before the copy it plays from is released.
    stopMovie(engine);
    deleteMovieCopy(engine);
}

void stopMovie(Engine& engine) {
    SoundState& sound = engine.sound;
    if (!sound.movieOpen) return;
    engine.host.moviePlayer().close();
    sound.movieOpen = false;
    if (!sound.paintingSuspended) return;
    // The window shows the scene again once the movie is gone.
    sound.paintingSuspended = false;
    // The flag is cleared first because painting waits while it is set.
    presentWholeWindow(engine);
}

void deleteMovieCopy(Engine& engine) {
    releaseCopy(engine.sound.movieCopy);
}

}  // namespace velkan
