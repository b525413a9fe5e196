#pragma once
#include <string>
#include <string_view>

namespace velkan {

struct Engine;
struct Picture;
struct DibImage;

// The one way a picture file reaches a Picture: the picture name's tags set
// the drawing fields, the file is found loose or in the archives and decoded.
// A picture that cannot be had is reported (fatal) unless errors are off.
// Loading the picture name the picture already holds only rewinds it to its
// first cell.
void loadPicture(Engine& engine, Picture& picture, std::string_view pictureName);

// loadPicture for the program's own pictures (the cursors): a file found
// nowhere becomes a small black picture, with no message.
void loadOptionalPicture(Engine& engine, Picture& picture, std::string_view pictureName);

// `transmode leftup|copy|alpha`: the transMode of untagged pictures.
void commandTransmode(Engine& engine);
// `noloaderror`: resources found nowhere are skipped without a message.
void commandNoloaderror(Engine& engine);

// The text after the name's last dot, lowered: what picks the decoder.
std::string lowerExtension(std::string_view name);

// True when velkan decodes files of the path's extension itself (jpg, jpeg,
// spb, bmp): the image then holds what the file gave, nothing when it was
// refused.
bool decodeOwnKind(DibImage& image, const std::string& path);

}  // namespace velkan
