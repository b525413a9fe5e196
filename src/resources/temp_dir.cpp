#include "resources/temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "program/engine.h"

namespace velkan {

void createTempDir(Engine& engine) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "velkan-XXXXXX").string();
    // Without a directory the run goes on; only extraction will then fail.
    if (::mkdtemp(pattern.data())) engine.resources.tempDir = pattern + "/";
}

void removeTempDir(Engine& engine) {
    std::string& dir = engine.resources.tempDir;
    if (dir.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    dir.clear();
}

}  // namespace velkan
