#pragma once

#include "base/picture.h"
#include "graphics/loading/image_tags.h"

namespace velkan {

struct Engine;

// The text window's character cell, as a text picture lays out its text.
struct TextPictureFont {
    int fontWidth;
    int fontHeight;
    int pitchX;
};

// ':s': one cell per colour, each the text in that colour on its left half
// and the text's mask on its right half, drawn as an alpha picture.
void buildTextPicture(Engine& engine, Picture& picture, const PictureRequest& request);

}  // namespace velkan
