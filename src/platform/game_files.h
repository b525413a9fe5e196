#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkan {

// The game directory and its loose files, named as the script names them:
// '\' separates directories, letter case does not matter, and a Shift-JIS
// name also finds a file whose name is the same text in UTF-8. Names are
// resolved against the directory the engine was given, never the process's
// working directory, so engines in one process do not disturb each other.
//
// A game is untrusted: every name is walked beneath the root from directory
// descriptors, and no link is ever followed. A name that would lead out (from
// the file system's root, a drive, ".." above the root, any link) is missing,
// with one warning per name on standard error.
class GameDirectory {
public:
    // A relative root is taken from the working directory once, here.
    explicit GameDirectory(const std::string& root = ".");

    const std::string& root() const { return root_; }
    // The path of the existing file or directory the name refers to, or none.
    // The path holds no link, so libraries given it stay beneath the root.
    std::optional<std::string> find(std::string_view name) const;
    // The same without the warning, for a caller that gives its own.
    std::optional<std::string> findSilently(std::string_view name) const;
    bool exists(std::string_view name) const;
    // The file's bytes, read from a descriptor opened beneath the root.
    std::optional<std::vector<uint8_t>> read(std::string_view name) const;
    // Creates or truncates the file and writes the bytes; false when it
    // cannot, also when the name leads out or its directory is missing.
    bool writeFile(std::string_view name, std::span<const uint8_t> bytes) const;
    // Makes the directory unless it is there; false when it cannot.
    bool createDirectory(std::string_view name) const;
    // Removes the file, never a directory or a link; false when it cannot.
    bool removeFile(std::string_view name) const;
    // Where one of the interpreter's own files goes (its names are its own,
    // never the game's): an existing file of that name is replaced, otherwise
    // the name keeps the case it was given.
    std::string pathForWriting(std::string_view name) const;

private:
    // The root, opened once it is there; -1 before.
    int rootDescriptor() const;
    // Says once per name that it leads out of the game directory.
    void warnLeadsOut(std::string_view name) const;

    std::string root_;
    struct Shared;  // what copies share: the root's descriptor, the names told
    std::shared_ptr<Shared> shared_;
};

// The whole file at a path already found, in one piece.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path);

// Whether the name, as text, leads to a place inside the game directory: not
// from the root or a drive, and no ".." climbing above where it starts.
bool staysInGameDir(std::string_view name);

}  // namespace velkan
