#include "graphics/loading/picture_loader.h"

#include <optional>
#include <string>

#include "engine/error_report.h"
#include "engine/readers.h"
#include "graphics/codecs/bmp_reader.h"
#include "graphics/codecs/file_decoding.h"
#include "graphics/codecs/jpeg_decoder.h"
#include "graphics/codecs/plugin_entries.h"
#include "graphics/codecs/spb_decoder.h"
#include "graphics/loading/image_tags.h"
#include "graphics/loading/mask_join.h"
#include "graphics/loading/text_pictures.h"
#include "platform/game_files.h"
#include "program/dispatcher.h"
#include "program/engine.h"
#include "resources/archive_file.h"
#include "resources/archive_member.h"
#include "resources/resource_constants.h"
#include "resources/resource_file.h"
#include "resources/resource_name.h"

namespace velkan {
namespace {

// The archive set is searched in place for names ending so.
constexpr std::string_view kJpegSuffix = "jpg";
constexpr std::string_view kBmpSuffix = "bmp";

bool endsWithIgnoringCase(std::string_view name, std::string_view suffix) {
    return name.size() >= suffix.size() &&
           lowerAsciiLetters(name.substr(name.size() - suffix.size())) == suffix;
}

// A temporary copy lasts as long as the load, however the load ends.
struct ResolvedFile {
    std::optional<ResourceFile> file;
    ~ResolvedFile() {
        if (file) releaseResource(*file);
    }
};

void makeOptionalPicture(Picture& picture) {
    createImage(picture, kOptionalPictureSide, kOptionalPictureSide);
}

// The file at `path` on disk, by its extension. `name` is what the script
// asked for, which a message shows.
void decodeFile(Engine& engine, Picture& picture, const std::string& path, std::string_view name) {
    if (decodeOwnKind(picture, path)) return;
    const std::string extension = lowerExtension(path);
    if (auto library = pluginForExtension(engine.pictures.pluginEntries, extension)) {
        loadWithPlugin(engine, picture, path, *library);
    } else if (!engine.pictures.noLoadError) {
        reportResourceNotFound(engine, name);
    }
}

bool decodeStoredBytes(DibImage& image, const ArchiveMember& member, PictureDecoder decode) {
    auto bytes = readFileRange(member.archiveFile, member.offset, member.storedLength);
    return bytes && decode(image, *bytes);
}

// Archive members are read in place, without a temporary copy; false, no
// image, for one whose bytes lie outside its archive or do not decode. A BMP
// member is SPB-coded or LZSS-compressed: one stored as it is ends the run
// with an error.
bool loadArchivedBmp(Engine& engine, DibImage& image, const ArchiveMember& member) {
    releaseImage(image);
    if (member.kind == kStoredMember)
        reportError(engine, kErrorTitle, kUncompressedBmpMemberMessage);
    if (member.kind == kSpbMember) return decodeStoredBytes(image, member, decodeSpb);
    MemberContents contents = readArchiveMember(member);
    return contents.status == MemberStatus::Ok && loadBmpMemory(image, contents.bytes);
}

// A JPEG member: its stored bytes, whatever its kind.
bool loadJpegMember(DibImage& image, const ArchiveMember& member) {
    return decodeStoredBytes(image, member, loadJpegMemory);
}

// A JPEG or BMP picture read in place from the archive set.
void readArchivedPicture(Engine& engine, Picture& picture, std::string_view name, bool jpeg) {
    if (auto member = findArchiveMember(engine, name)) {
        if (jpeg) {
            loadJpegMember(picture, *member);
        } else {
            loadArchivedBmp(engine, picture, *member);
        }
    } else if (engine.pictures.optionalLoad) {
        makeOptionalPicture(picture);
    } else if (!engine.pictures.noLoadError) {
        reportMissingArchiveMember(engine, name);
    }
}

// Finds the file and decodes it. False when it is found nowhere and errors
// are off: the load ends there.
bool readPictureFile(Engine& engine, Picture& picture, const std::string& name,
                     ResolvedFile& resolved) {
    if (auto loose = engine.gameDir.find(name)) {
        decodeFile(engine, picture, *loose, name);
        return true;
    }
    if (engine.resources.archiveMode) {
        const bool jpeg = endsWithIgnoringCase(name, kJpegSuffix);
        if (jpeg || endsWithIgnoringCase(name, kBmpSuffix)) {
            readArchivedPicture(engine, picture, name, jpeg);
            return true;
        }
    }
    resolved.file = resolveResource(engine, name);
    if (resolved.file) {
        decodeFile(engine, picture, resolved.file->path, name);
        return true;
    }
    if (engine.pictures.optionalLoad) {
        makeOptionalPicture(picture);
        return true;
    }
    if (engine.pictures.noLoadError) return false;
    reportResourceNotFound(engine, name);
}

void logShownFile(Engine& engine, std::string_view name) {
    if (engine.persist.fileLogOn) engine.fileLog.add(name);
}

}  // namespace

std::string lowerExtension(std::string_view name) {
    auto dot = name.rfind('.');
    return dot == std::string_view::npos ? "" : lowerAsciiLetters(name.substr(dot + 1));
}

bool decodeOwnKind(DibImage& image, const std::string& path) {
    const std::string extension = lowerExtension(path);
    if (extension == "jpg" || extension == "jpeg") {
        loadJpegFile(image, path);
    } else if (extension == "spb") {
        decodeFileAt(image, path, decodeSpb);
    } else if (extension == "bmp") {
        loadBmpFile(image, path);
    } else {
        return false;
    }
    return true;
}

// The name goes in last, once the picture holds what it names; a ':m'
// picture keeps none, since the join resets it.
void loadPicture(Engine& engine, Picture& picture, std::string_view pictureName) {
    if (!picture.name.empty() && picture.name == pictureName) {
        picture.cell = 0;
        return;
    }
    releasePicture(picture);
    PictureRequest request =
        parsePictureName(engine, pictureName, engine.pictures.defaultTransMode);
    static_cast<DrawingFields&>(picture) = request.fields;
    if (request.kind == PictureKind::Text) {
        buildTextPicture(engine, picture, request);
        picture.name = pictureName;
        return;
    }
    logShownFile(engine, request.fileName);
    ResolvedFile resolved;
    if (!readPictureFile(engine, picture, request.fileName, resolved)) {
        picture.name = pictureName;  // not tried again while it stays
        return;
    }
    if (request.kind == PictureKind::MaskJoin) {
        joinMask(engine, picture, request.maskName);
    } else {
        picture.name = pictureName;
    }
    if (!picture.hasImage()) reportError(engine, kErrorTitle, kLoadFailedMessage);
}

void loadOptionalPicture(Engine& engine, Picture& picture, std::string_view pictureName) {
    struct OptionalScope {
        bool& optional;
        ~OptionalScope() { optional = false; }
    } scope{engine.pictures.optionalLoad};
    scope.optional = true;
    loadPicture(engine, picture, pictureName);
}

void commandTransmode(Engine& engine) {
    std::string word = readToken(engine);
    int32_t& mode = engine.pictures.defaultTransMode;
    if (word == "leftup") {
        mode = kTransTopLeftKey;
    } else if (word == "copy") {
        mode = kTransOpaque;
    } else if (word == "alpha") {
        mode = kTransAlphaMask;
    } else {
        reportIllegalCommand(engine, engine.exec.command);
    }
}

void commandNoloaderror(Engine& engine) {
    engine.pictures.noLoadError = true;
}

}  // namespace velkan
