#include "sound/movie.h"

namespace velkan {

void stopMovie(Engine&) {}

void deleteMovieCopy(Engine&) {}

}  // namespace velkan
