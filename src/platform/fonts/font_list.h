#pragma once
#include <string>
#include <vector>

#include "platform/fonts/fontconfig_faces.h"

namespace velkan {

// The font menu's faces: installed scalable monospace faces covering Japanese,
// each family once, in name order, as Shift-JIS. A name that Shift-JIS cannot
// spell is left out, since no script or menu could ask for it.
std::vector<std::string> monospaceJapaneseFaceNames(const FontconfigFaces& faces);

}  // namespace velkan
