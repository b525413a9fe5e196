#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/picture.h"
#include "graphics/graphics_constants.h"

namespace velkan {

struct Sprite {
    Picture picture;
    std::string name;  // the `lsp` picture name; empty: not defined
    int32_t visible = 0;
    int32_t x = 0;
    int32_t y = 0;
};

struct SpriteState {
    std::array<Sprite, kSpriteCount> spriteTable;
    // A bit per sprite whose picture has more than one cell: the sprites
    // animationTick looks at. noteSpritePicture keeps it.
    std::array<uint64_t, kSpriteCount / 64> animatedSprites{};
    bool spritesHidden = false;  // `allsphide`
    // Sprites numbered above it lie below the standing pictures (`humanz`).
};

}  // namespace velkan
