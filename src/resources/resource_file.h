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

}  // namespace velkan
