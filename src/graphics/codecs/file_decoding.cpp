/*
 * Empties the picture, reads the whole file into memory and passes its bytes to the given decoder.
 */
#include "graphics/codecs/file_decoding.h"

#include "platform/game_files.h"

namespace velkan {

bool decodeFileAt(DibImage& image, const std::string& path, PictureDecoder decode) {
    releaseImage(image);
    auto bytes = readWholeFile(path);
    return bytes && decode(image, *bytes);
}

}  // namespace velkan
