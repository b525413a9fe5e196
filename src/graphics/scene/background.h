#pragma once
#include <cstdint>
#include <string_view>

#include "base/rect.h"

namespace velkan {

struct Engine;
class Occlusion;

// The background of a `bg` argument as written: "black", "white", "#rrggbb"
// with its colour as 0xRRGGBB, or a picture name.
void setBackgroundColour(Engine& engine, std::string_view name, int32_t colour);
void setBackgroundPicture(Engine& engine, std::string_view pictureName);
// The background a saved name stands for; an empty name is black.
void restoreBackground(Engine& engine, std::string_view name);

// The background layer of composeScene, for an exclusive pixel area of
// sceneBuffer, where the occlusion leaves it showing; outside `bgalia`'s
// area the screen is black.
void drawBackground(Engine& engine, const Rect& area, const Occlusion& occlusion);

}  // namespace velkan
