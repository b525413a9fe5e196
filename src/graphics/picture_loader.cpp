/*
 * Loads a picture from a specification: its tags become the drawing fields, and the extension of
 * its file name picks the decoder. The old image goes before the new one is decoded, so a failed
 * load never leaves the earlier picture showing.
 */
#include "graphics/picture_loader.h"

#include <string>

#include "engine/engine.h"
#include "engine/error_report.h"
#include "engine/text_format.h"
#include "graphics/bmp_reader.h"
#include "graphics/image_tags.h"
#include "graphics/jpeg_decoder.h"
#include "graphics/spb_decoder.h"

namespace velkan {
namespace {

std::string lowerExtension(std::string_view name) {
    // The last dot counts, so "a.b.JPG" gives "jpg"; a name without a dot gives an empty
    // extension.
    auto dot = name.rfind('.');
    std::string extension(dot == std::string_view::npos ? "" : name.substr(dot + 1));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return extension;
}

PictureDecoder decoderFor(std::string_view name) {
    std::string extension = lowerExtension(name);
    if (extension == "jpg" || extension == "jpeg") return loadJpegMemory;
    if (extension == "spb") return decodeSpb;
    // Every other extension, or none, is read as a BMP.
    return loadBmpMemory;
}

}  // namespace

// Loose picture files only, so far: archives, plug-ins, masks, text
// pictures, the cache and the silencing switches come with the full loader.
void loadPicture(Engine& engine, Picture& picture, std::string_view specification) {
    PictureRequest request = parsePictureSpec(engine, specification, kTransTopLeftKey);
    // This clears picture.name, so `specification` must not be a view of it: it is read again
    // below.
    releasePicture(picture);
    if (!decodeGameFile(picture, request.fileName, decoderFor(request.fileName))) {
        reportError(engine, "ロードエラー",
                    formatText("ファイル%sを開けません。", request.fileName.c_str()));
    }
    static_cast<DrawingFields&>(picture) = request.fields;
    picture.name = std::string(specification);
}

}  // namespace velkan
