/*
 * Finds, reads and writes the game's persistent files in two places: the game directory, and a
 * folder for this game under the user's data home. Lookup tries the data folder first; a write
 * goes to the game directory unless the data folder already has the file, and falls back to the
 * data folder on failure. The folder's path is worked out afresh from environment variables and
 * the game's root, so these must stay the same between runs for files there to be found again.
 */
#include "persist/persistent_files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/encoding.h"
#include "engine/text_format.h"
#include "persist/atomic_write.h"
#include "persist/environment_file.h"
#include "persist/global_variables.h"
#include "persist/log_files.h"
#include "platform/game_files.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr const char* kDataFolderName = "velkan";

bool isAbsolute(const char* path) {
    return path && path[0] == '/';
}

// Empty when neither variable holds an absolute path, which leaves the game directory as the only
// place.
std::string userDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (isAbsolute(xdg)) return xdg;
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) return std::string(home) + "/.local/share";
    return {};
}

// FNV-1a: stable across runs and builds, unlike std::hash.
uint64_t pathHash(std::string_view path) {
    // Changing either constant would rename every data folder, and files already there would no
    // longer be found.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char byte : path) hash = (hash ^ byte) * 0x100000001b3ull;
    return hash;
}

// Readable for the player, unique for the path.
std::string gameFolderName(const std::string& root) {
    // Each byte outside the plain set becomes an underscore, so "My Game!" gives My_Game_; the
    // hash of the full root tells apart games whose folders share a name.
    std::string name = std::filesystem::path(root).filename().string();
    for (char& c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '.' || c == '-' || c == '_';
        if (!plain) c = '_';
    }
    // A root ending in a slash has an empty last part, and a leading dot would hide the folder.
    if (name.empty() || name[0] == '.') name = "game" + name;
    return name + "-" + formatText("%016llx", (unsigned long long)pathHash(root));
}

std::optional<GameDirectory> dataFolder(const Engine& engine) {
    std::string folder = userDataFolder(engine);
    if (folder.empty()) return std::nullopt;
    return GameDirectory(folder);
}

bool writeInDataFolder(const Engine& engine, std::string_view name, std::span<const uint8_t> bytes,
                       std::string& error) {
    auto folder = dataFolder(engine);
    // The error text is left alone, so it still holds the game directory's reason.
    if (!folder) return false;
    std::error_code ignored;
    // A failure here shows up in the write that follows.
    std::filesystem::create_directories(folder->root(), ignored);
    return writeFileAtomically(folder->pathForWriting(name), bytes, error);
}

// Every time: a save the player believes made must not fail unseen.
void reportWriteFailure(Engine& engine, std::string_view name, const std::string& error) {
    // A string_view need not end in a NUL, hence the explicit length.
    engine.host.messageBox("エラー", formatText("ファイル%.*sを書き込めませんでした（%s）。",
                                                int(name.size()), name.data(), error.c_str()));
}

// Once: the player should know where the saves went, not hear it at each.
void reportDataFolderMove(Engine& engine) {
    if (std::exchange(engine.persist.dataFolderMoveReported, true)) return;
    std::string folder = utf8ToSjis(userDataFolder(engine));
    engine.host.messageBox(
        "保存先",
        formatText("ゲームのフォルダに書き込めないため、%sに保存します。", folder.c_str()));
}

}  // namespace

std::string userDataFolder(const Engine& engine) {
    std::string home = userDataHome();
    if (home.empty()) return {};
    return home + "/" + kDataFolderName + "/" + gameFolderName(engine.gameDir.root());
}

std::optional<std::string> findPersistentFile(const Engine& engine, std::string_view name) {
    if (auto folder = dataFolder(engine)) {
        if (auto path = folder->find(name)) return path;
    }
    return engine.gameDir.find(name);
}

std::optional<std::vector<uint8_t>> readPersistentFile(const Engine& engine,
                                                       std::string_view name) {
    auto path = findPersistentFile(engine, name);
    if (!path) return std::nullopt;
    return readWholeFile(*path);
}

// A file already moved to the data folder stays there, so that what is read
// first is always the newest.
bool writePersistentFile(Engine& engine, std::string_view name, std::span<const uint8_t> bytes) {
    std::string error;
    auto folder = dataFolder(engine);
    bool inDataFolder = folder && folder->find(name);
    if (!inDataFolder && writeFileAtomically(engine.gameDir.pathForWriting(name), bytes, error)) {
        return true;
    }
    std::string gameDirError = error;
    if (writeInDataFolder(engine, name, bytes, error)) {
        // A file that was already there has not moved, so nothing is announced.
        if (!inDataFolder) reportDataFolderMove(engine);
        return true;
    }
    reportWriteFailure(engine, name, error.empty() ? gameDirError : error);
    return false;
}

bool writePersistentFile(Engine& engine, std::string_view name, std::string_view bytes) {
    return writePersistentFile(
        engine, name, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Either place can hold leftovers, since a write may have been cut short in both.
void sweepPersistentLeftovers(const Engine& engine) {
    sweepStaleTemporaries(engine.gameDir.root());
    std::string folder = userDataFolder(engine);
    if (!folder.empty()) sweepStaleTemporaries(folder);
}

// The global and log writers do nothing while their switches are off, and a failed write does not
// stop the next one.
void writePersistentState(Engine& engine) {
    writeGlobalVariables(engine);
    writeEnvironmentFile(engine);
    writeLogFiles(engine);
}

}  // namespace velkan
