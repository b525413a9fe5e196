/*
 * Turns a located archive member into a temporary copy on disk, or into an error message when its
 * contents cannot be a file.
 */
#include "resources/member_extraction.h"

#include <string>

#include "engine/error_report.h"
#include "engine/text_format.h"
#include "program/engine.h"
#include "resources/resource_constants.h"
#include "resources/temporary_copy.h"

namespace velkan {

std::optional<ResourceFile> extractArchiveMember(Engine& engine, const ArchiveMember& member,
                                                 std::string_view baseName,
                                                 std::string_view requestName) {
    MemberContents contents = readArchiveMember(member);
    // Kept in a named string because both messages take a raw pointer into it, which must stay
    // valid until formatText has returned.
    std::string shown = shownName(requestName);
    switch (contents.status) {
        case MemberStatus::SpbPicture:
            reportError(engine, kErrorTitle, formatText(kMemberNotAFileMessage, shown.c_str()));
        case MemberStatus::Broken:
            reportError(engine, kErrorTitle,
                        formatText(kBrokenMemberMessage, shownName(member.archiveName).c_str(),
                                   shown.c_str()));
        case MemberStatus::Ok:
            break;
    }
    return writeTemporaryCopy(engine, baseName, contents.bytes);
}

}  // namespace velkan
