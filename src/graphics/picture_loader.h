#pragma once
#include <string_view>

namespace velkan {

struct Engine;
struct Picture;

// The one way a picture file reaches a Picture: the specification's tags set
// the drawing fields, the file is found loose or in the archives and decoded.
// A picture that cannot be had is reported (fatal) unless errors are off.
void loadPicture(Engine& engine, Picture& picture, std::string_view specification);

}  // namespace velkan
