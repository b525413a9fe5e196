#pragma once
#include <string_view>

#include "base/picture.h"

namespace velkan {

struct Engine;

// ':m': the loaded picture becomes an alpha picture twice as wide, itself on
// the left and the same size of its mask file's top-left corner on the right.
// The picture loses its name, so it is loaded again on every request. A
// picture of several cells cannot be joined: that ends the run.
void joinMask(Engine& engine, Picture& picture, std::string_view maskName);

}  // namespace velkan
