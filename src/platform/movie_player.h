#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace velkan {

// One movie at a time, shown over the whole window with its sound.
class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;

    // The reason when the file cannot be played as a movie.
    virtual std::optional<std::string> open(const std::string& path, std::string_view name) = 0;
    // Whether the open movie has pictures to show (a movie of sound alone
    // is refused by the caller).
    virtual bool hasVideo() = 0;
    // Starts it from its beginning, scaled to width x height; `skippable`
    // is what a click will do, for the record.
    virtual void play(int width, int height, bool skippable) = 0;
    // Played to its end.
    virtual bool finished() = 0;
    // Stops and closes it.
    virtual void close() = 0;
};

}  // namespace velkan
