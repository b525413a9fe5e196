/*
 * Gives the run a private directory and writes extracted resource bytes into it, one copy per
 * numbered subdirectory. createTempDir stores the path in engine.resources.tempDir, and
 * makeCopyDirectory builds on that path, so no copy can be made before it is set.
 * writeTemporaryCopy joins the name check, the fresh directory and the write, and its result names
 * the directory that has to be removed later. removeTempDir takes away whatever is left at the
 * end.
 */
#include "resources/temporary_copy.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/encoding.h"
#include "platform/leftovers.h"
#include "program/engine.h"

namespace velkan {

namespace {

// "velkan-PID-XXXXXX": the process id tells a later run whether it is stale.
constexpr std::string_view kTempDirPrefix = "velkan-";

std::filesystem::path tempDirBase() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : base;
}

// Only our own directories: the base is shared with every user.
bool isOwnDirectory(const std::filesystem::path& path) {
    // lstat looks at the entry itself, so a symbolic link to a directory does not count as a
    // directory here.
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid();
}

}  // namespace

void sweepStaleTempDirs(const std::filesystem::path& base) {
    std::error_code error;
    // If `base` cannot be opened, the error code form gives an end iterator and the loop body does
    // not run.
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(kTempDirPrefix)) continue;
        // For "velkan-4321-Ab12Cd" the text passed on is "4321-Ab12Cd".
        auto pid = leadingProcessId(std::string_view(name).substr(kTempDirPrefix.size()));
        if (!pid || !processIsGone(*pid) || !isOwnDirectory(entry.path())) continue;
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

void createTempDir(Engine& engine) {
    std::filesystem::path base = tempDirBase();
    sweepStaleTempDirs(base);
    // mkdtemp replaces the six X's in place, so afterwards the pattern is the path of the new
    // directory.
    std::string pattern =
        (base / (std::string(kTempDirPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    // Without a directory the run goes on; only extraction will then fail.
    if (::mkdtemp(pattern.data())) engine.resources.tempDir = pattern + "/";
}

void removeTempDir(Engine& engine) {
    std::string& dir = engine.resources.tempDir;
    if (dir.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    // With the path cleared, a second call does nothing and makeCopyDirectory gives none.
    dir.clear();
}

std::optional<std::string> copyFileName(std::string_view baseName) {
    std::string name = sjisToUtf8(baseName);
    // "." and ".." would mean the copy's directory or its parent, and a slash would lead into some
    // other directory.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> makeCopyDirectory(Engine& engine) {
    const std::string& tempDir = engine.resources.tempDir;
    if (tempDir.empty()) return std::nullopt;
    for (;;) {
        std::string directory = tempDir + std::to_string(++engine.resources.copiesMade);
        std::error_code error;
        // False without an error means the directory already exists; the loop then goes on to the
        // next number.
        if (std::filesystem::create_directory(directory, error)) return directory + "/";
        if (error) return std::nullopt;
    }
}

void removeCopyDirectory(const std::string& directory) {
    if (directory.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

std::optional<ResourceFile> writeTemporaryCopy(Engine& engine, std::string_view baseName,
                                               std::span<const uint8_t> bytes) {
    auto fileName = copyFileName(baseName);
    if (!fileName) return std::nullopt;
    auto directory = makeCopyDirectory(engine);
    if (!directory) return std::nullopt;
    std::string path = *directory + *fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk shows in the stream state before it is
    // tested. A failed open shows there as well.
    out.close();
    if (!out) {
        removeCopyDirectory(*directory);
        return std::nullopt;
    }
    return ResourceFile{path, true, *directory};
}

}  // namespace velkan
