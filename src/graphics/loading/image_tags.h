#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/picture.h"

namespace velkan {

struct Engine;

enum class PictureKind {
    File,      // a picture file
    MaskJoin,  // ':m': a picture file joined with a mask file into an alpha picture
    Text,      // ':s': a text drawn in one or more colours
};

// What a picture name asks for, before anything is loaded.
struct PictureRequest {
    PictureKind kind = PictureKind::File;
    DrawingFields fields;
    std::string fileName;          // File and MaskJoin
    std::string maskName;          // MaskJoin: the mask's own picture name
    std::vector<int32_t> colours;  // Text: 0xRRGGBB of each cell
    std::string text;              // Text, with a '$' variable already looked up
};

// Parses ":tag options;file", ":s#rrggbb...text" or a plain file name. A
// malformed tag is reported (and ends the run) through reportError.
PictureRequest parsePictureName(Engine& engine, std::string_view pictureName,
                                int32_t defaultTransMode);

}  // namespace velkan
