#include "graphics/number_glyphs.h"

namespace velkan {

// The glyphs come with the text window's cell drawing (its 3 x 3 filter and
// blend), which this will call; until then the digits are not drawn.
void drawNumberGlyphs(Engine&, std::string_view, const NumberDisplay&, const Rect&) {}

}  // namespace velkan
