#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkan {

// The game directory and its loose files, named as the script names them:
// '\' separates directories, letter case does not matter, and a Shift-JIS
// name also finds a file whose name is the same text in UTF-8. Names are
// resolved against the directory the engine was given, never the process's
// working directory, so engines in one process do not disturb each other.
class GameDirectory {
public:
    // A relative root is taken from the working directory once, here.
    explicit GameDirectory(const std::string& root = ".");

    const std::string& root() const { return root_; }
    // The path of the existing file the name refers to, or none. A name that
    // begins with '/' or '\' is taken from the file system's root.
    std::optional<std::string> find(std::string_view name) const;
    bool exists(std::string_view name) const;
    std::optional<std::vector<uint8_t>> read(std::string_view name) const;
    // Where a file the core creates goes: an existing file of that name is
    // replaced, otherwise the name keeps the case it was given.
    std::string pathForWriting(std::string_view name) const;

private:
    std::string root_;
};

// The whole file at a path already found, in one piece.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path);

// Whether the name leads to a place inside the game directory: not from the
// root, and no ".." climbing above where it starts.
bool staysInGameDir(std::string_view name);

}  // namespace velkan
