#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace velkan {

struct Engine;

// A resolved resource: the file to open.
struct ResourceFile {
    std::string path;
    // A copy in tempDir that the holder deletes after use (releaseResource).
    bool temporary = false;
    std::string copyDirectory;  // the copy's own directory in tempDir
};

// The loose file of that name when one exists, otherwise resolveResource.
std::optional<ResourceFile> findResource(Engine& engine, std::string_view name);

// The resource taken from the archive set (in archive mode), then from the
// `arc` bindings in registration order, as a temporary copy. None when no
// archive holds it or the copy cannot be made. A member that is an SPB
// picture, or that is broken, ends the run with an error.
std::optional<ResourceFile> resolveResource(Engine& engine, std::string_view name);

// Deletes a temporary copy; does nothing to any other file.
void releaseResource(const ResourceFile& file);

// The errors of a resource that is nowhere to be found; both end the run.

// What every caller shows for a name found neither loose nor in an archive.
[[noreturn]] void reportResourceNotFound(Engine& engine, std::string_view name);
// What the picture loader shows for a picture missing from the archive set.
[[noreturn]] void reportMissingArchiveMember(Engine& engine, std::string_view name);

}  // namespace velkan
