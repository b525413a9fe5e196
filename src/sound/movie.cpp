#include "sound/movie.h"

namespace velkan {

void stopMovie(Engine&) {}  // not built yet

void deleteMovieCopy(Engine&) {}  // not built yet

}  // namespace velkan
