#include "check/references.h"

#include "check/check_context.h"
#include "engine/labels.h"
#include "engine/program_exit.h"
#include "engine/script_messages.h"
#include "engine/text_format.h"
#include "graphics/codecs/plugin_entries.h"
#include "graphics/graphics_constants.h"
#include "graphics/loading/image_tags.h"
#include "graphics/loading/picture_loader.h"
#include "program/engine.h"
#include "resources/archive_member.h"
#include "resources/resource_constants.h"
#include "resources/resource_file.h"

namespace velkan {
namespace {

// A member that cannot be read still exists: that is a fault of the
// archive, which a run reports.
bool resourceExists(Engine& engine, std::string_view name) {
    if (engine.gameDir.find(name)) return true;
    if (engine.resources.archiveMode && findArchiveMember(engine, name)) return true;
    try {
        std::optional<ResourceFile> file = resolveResource(engine, name);
        // Only existence matters here, so the file is let go at once.
        if (file) releaseResource(*file);
        return file.has_value();
    } catch (const FatalScriptError&) {
        return true;
    }
}

// What play makes of a picture file found loose or copied out of an
// archive: a kind velkan decodes must decode, any other needs a plug-in
// named for its extension (which the check does not run). False when
// neither the folder nor a copy out of an archive gives the file.
bool checkPictureFile(CheckContext& context, int32_t offset, const std::string& name) {
    Engine& engine = context.engine;
    std::optional<ResourceFile> copy;
    std::optional<std::string> path = engine.gameDir.find(name);
    if (!path) {
        try {
            copy = resolveResource(engine, name);
        } catch (const FatalScriptError&) {
            return true;  // the archive's fault, reported by a run
        }
        if (!copy) return false;
        path = copy->path;
    }
    DibImage image;
    if (decodeOwnKind(image, *path)) {
        if (!image.hasImage()) context.report(offset, kLoadFailedMessage);
    } else if (!pluginForExtension(engine.pictures.pluginEntries, lowerExtension(*path))) {
        context.report(offset, formatText(kCannotOpenFileMessage, shownName(name).c_str()));
    }
    if (copy) releaseResource(*copy);
    return true;
}

}  // namespace

void checkLabel(CheckContext& context, int32_t offset, const KnownText& label) {
    if (!label || findLabel(context.engine, *label)) return;
    context.report(offset, formatText(kNoSuchLabelMessage, shownName(*label).c_str()));
}

void checkResource(CheckContext& context, int32_t offset, const KnownText& name) {
    if (!name || name->empty() || resourceExists(context.engine, *name)) return;
    context.report(offset, formatText(kCannotOpenFileMessage, shownName(*name).c_str()));
}

void checkPicture(CheckContext& context, int32_t offset, const KnownText& name) {
    if (!name || name->empty()) return;
    Engine& engine = context.engine;
    PictureRequest request;
    try {
        request = parsePictureName(engine, *name, engine.pictures.defaultTransMode);
    } catch (const FatalScriptError& error) {
        context.report(offset, faultMessage(error));
        return;
    }
    if (request.kind == PictureKind::Text) return;
    if (!checkPictureFile(context, offset, request.fileName)) {
        checkResource(context, offset, request.fileName);
    }
    if (request.kind == PictureKind::MaskJoin) checkPicture(context, offset, request.maskName);
}

}  // namespace velkan
