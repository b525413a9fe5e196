#include "platform/game_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/encoding.h"

namespace velkan {
namespace {

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::vector<std::string> splitComponents(std::string_view name) {
    std::vector<std::string> parts;
    std::string current;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (isSjisLeadByte(static_cast<unsigned char>(c)) && i + 1 < name.size()) {
            current += c;
            current += name[++i];  // a second byte 0x5C is part of the character
        } else if (c == '\\' || c == '/') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

std::string joinPath(const std::string& dir, const std::string& component) {
    if (dir.empty()) return component;
    if (dir == "/") return "/" + component;
    return dir + "/" + component;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of `dir` that the component names, if any.
std::optional<std::string> matchEntry(const std::string& dir, const std::string& component) {
    if (component == "." || component == "..") return component;
    std::string prefix = joinPath(dir, "");
    if (exists(prefix + component)) return component;
    std::string utf8 = sjisToUtf8(component);
    DIR* handle = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!handle) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* entry = ::readdir(handle)) {
        std::string_view entryName = entry->d_name;
        if (equalsIgnoringAsciiCase(entryName, component) ||
            equalsIgnoringAsciiCase(entryName, utf8)) {
            found = std::string(entryName);
            break;
        }
    }
    ::closedir(handle);
    return found;
}

}  // namespace

GameDirectory::GameDirectory(const std::string& root)
    : root_(std::filesystem::absolute(root).lexically_normal().string()) {
    if (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::optional<std::string> GameDirectory::find(std::string_view name) const {
    auto parts = splitComponents(name);
    if (parts.empty()) return std::nullopt;
    std::string path = (name[0] == '/' || name[0] == '\\') ? "/" : root_;
    for (const auto& part : parts) {
        auto entry = matchEntry(path, part);
        if (!entry) return std::nullopt;
        path = joinPath(path, *entry);
    }
    return path;
}

bool staysInGameDir(std::string_view name) {
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return false;
    int depth = 0;
    for (const auto& part : splitComponents(name)) {
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (part != ".") {
            ++depth;
        }
    }
    return true;
}

bool GameDirectory::exists(std::string_view name) const {
    return find(name).has_value();
}

std::optional<std::vector<uint8_t>> GameDirectory::read(std::string_view name) const {
    auto path = find(name);
    if (!path) return std::nullopt;
    return readWholeFile(*path);
}

std::string GameDirectory::pathForWriting(std::string_view name) const {
    if (auto existing = find(name)) return *existing;
    auto parts = splitComponents(name);
    std::string path = root_;
    for (size_t i = 0; i < parts.size(); ++i) {
        bool last = i + 1 == parts.size();
        auto entry = last ? std::nullopt : matchEntry(path, parts[i]);
        path = joinPath(path, entry ? *entry : parts[i]);
    }
    return path;
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path) {
    // Read in one piece: pictures are read whole, some of them large.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes(size_t(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

}  // namespace velkan
