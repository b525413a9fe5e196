#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/rect.h"
#include "graphics/scene/occlusion.h"

namespace velkan {

struct Engine;

// The background of a `bg` argument as written: "black", "white", "#rrggbb"
// with its colour as 0xRRGGBB, or a picture name.
void setBackgroundColour(Engine& engine, std::string_view name, int32_t colour);
void setBackgroundPicture(Engine& engine, std::string_view pictureName);
// The background a saved name stands for; an empty name is black.
void restoreBackground(Engine& engine, std::string_view name);

// The background layer of composeScene, for an exclusive pixel area of
// sceneBuffer, over the spans of its rows the layers above leave showing;
// outside `bgalia`'s area the screen is black.
void drawBackground(Engine& engine, const Rect& area, const std::vector<RowSpan>& shown);

}  // namespace velkan
