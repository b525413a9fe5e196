#include "platform/game_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>
#include <utility>

#include "base/encoding.h"

namespace velkan {

struct GameDirectory::Shared {
    std::mutex mutex;
    std::set<std::string, std::less<>> warned;
    int root = -1;  // opened when first there: a data folder comes later
    Shared() = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared() {
        if (root >= 0) ::close(root);
    }
};

namespace {

// Opening a pipe a game ships must not wait for the other end: it fails, or
// reads as no file.
constexpr int kNeverWaiting = O_NONBLOCK;

// A descriptor closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

std::vector<std::string> splitComponents(std::string_view name) {
    std::vector<std::string> parts;
    std::string current;
    for (size_t i = 0; i < name.size();) {
        const size_t length = nameCharLength(name, i);
        if (length == 1 && isSeparator(name[i])) {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current.append(name.substr(i, length));
        }
        i += length;
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

bool hasDriveLetter(std::string_view name) {
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

// The components with "." and ".." folded away, or none when the name leads
// out of where it starts.
std::optional<std::vector<std::string>> componentsBeneath(std::string_view name) {
    if ((!name.empty() && isSeparator(name[0])) || hasDriveLetter(name)) return std::nullopt;
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    std::vector<std::string> kept;
    for (std::string& part : splitComponents(name)) {
        if (part == "..") {
            if (kept.empty()) return std::nullopt;
            kept.pop_back();
        } else if (part != ".") {
            kept.push_back(std::move(part));
        }
    }
    return kept;
}

std::string joinPath(const std::string& dir, const std::string& component) {
    if (dir.empty()) return component;
    if (dir.back() == '/') return dir + component;
    return dir + "/" + component;
}

std::optional<struct stat> entryStatus(int dirFd, const std::string& entry) {
    struct stat st;
    if (::fstatat(dirFd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return st;
}

// The entry of the directory that the component names, if any.
std::optional<std::string> matchEntry(int dirFd, const std::string& component) {
    if (entryStatus(dirFd, component)) return component;
    std::string utf8 = sjisToUtf8(component);
    Descriptor listing(::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* handle = listing.valid() ? ::fdopendir(listing.get()) : nullptr;
    if (!handle) return std::nullopt;
    listing.release();  // the handle owns it now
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

// Whether a name leads to an entry beneath the root, to none, or out of it.
enum class Reach { kFound, kMissing, kOut };

// Where a name leads: the directory holding its last component, opened
// through real directories only, and the entry names as found on disk.
struct Walk {
    Reach reach = Reach::kMissing;
    int root = -1;
    Descriptor opened;     // the parent, unless it is the root
    int parent = -1;       // none beyond a missing directory
    std::string relative;  // from the root, as found; as given beyond what is missing
    std::string leaf;
    std::optional<struct stat> leafStatus;  // none when the leaf is missing
};

int openDirectory(int dirFd, const char* name) {
    return ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The rest of a name beyond a missing directory, as given.
void appendMissing(Walk& walk, const std::vector<std::string>& parts, size_t from) {
    for (size_t i = from; i < parts.size(); ++i) walk.relative = joinPath(walk.relative, parts[i]);
    walk.parent = -1;
}

Walk walkBeneath(int root, const std::vector<std::string>& parts) {
    Walk walk;
    walk.root = root;
    walk.parent = root;
    if (root < 0) return walk;
    for (size_t i = 0; i < parts.size(); ++i) {
        auto entry = matchEntry(walk.parent, parts[i]);
        auto status = entry ? entryStatus(walk.parent, *entry) : std::nullopt;
        walk.leaf = status ? *entry : parts[i];
        walk.relative = joinPath(walk.relative, walk.leaf);
        if (status && S_ISLNK(status->st_mode)) {
            walk.reach = Reach::kOut;
            return walk;
        }
        if (i + 1 == parts.size()) {
            walk.leafStatus = status;
            walk.reach = status ? Reach::kFound : Reach::kMissing;
            return walk;
        }
        Descriptor next(status ? openDirectory(walk.parent, walk.leaf.c_str()) : -1);
        if (!next.valid()) {
            walk.reach = (status && errno == ELOOP) ? Reach::kOut : Reach::kMissing;
            appendMissing(walk, parts, i + 1);
            return walk;
        }
        walk.opened = std::move(next);
        walk.parent = walk.opened.get();
    }
    return walk;
}

Walk walkBeneath(int root, std::string_view name) {
    auto parts = componentsBeneath(name);
    if (parts && !parts->empty()) return walkBeneath(root, *parts);
    Walk none;
    if (!parts) none.reach = Reach::kOut;
    return none;
}

// Opens the path beneath the directory by the kernel: no link is followed and
// nothing above the directory is reached. None where the kernel has no
// openat2 or a sandbox forbids it; an invalid descriptor, with errno, when
// the open fails.
std::optional<Descriptor> openBeneath(int dirFd, const std::string& path, int flags,
                                      mode_t mode = 0) {
#ifdef SYS_openat2
    open_how how{};
    how.flags = uint64_t(flags | O_CLOEXEC);
    how.mode = (flags & O_CREAT) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    long fd = ::syscall(SYS_openat2, dirFd, path.c_str(), &how, sizeof how);
    if (fd >= 0) return Descriptor(int(fd));
    if (errno != ENOSYS && errno != EPERM) return Descriptor();
#endif
    return std::nullopt;
}

// Opens the walked leaf: the whole path again from the root where the kernel
// can, else the leaf from its directory without following a link.
Descriptor openLeaf(const Walk& walk, int flags, mode_t mode = 0) {
    if (auto file = openBeneath(walk.root, walk.relative, flags, mode)) return std::move(*file);
    return Descriptor(
        ::openat(walk.parent, walk.leaf.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
}

// An existing entry the name leads to, opened with the flags.
struct Located {
    Reach reach = Reach::kMissing;
    Descriptor file;
    std::string relative;
};

// A name spelled as on disk is resolved by the kernel in one step; another
// case or encoding, or a kernel without openat2, takes the walk.
Located locate(int root, std::string_view name, int flags) {
    auto parts = componentsBeneath(name);
    if (!parts) return {Reach::kOut, Descriptor(), {}};
    if (parts->empty() || root < 0) return {};
    std::string exact;
    for (const std::string& part : *parts) exact = joinPath(exact, part);
    if (auto opened = openBeneath(root, exact, flags)) {
        if (opened->valid()) return {Reach::kFound, std::move(*opened), exact};
        if (errno == ELOOP || errno == EXDEV) return {Reach::kOut, Descriptor(), {}};
    }
    Walk walk = walkBeneath(root, *parts);
    if (walk.reach != Reach::kFound) return {walk.reach, Descriptor(), {}};
    Descriptor file = openLeaf(walk, flags);
    if (!file.valid()) return {};
    return {Reach::kFound, std::move(file), walk.relative};
}

std::optional<std::vector<uint8_t>> readAll(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Read in one piece: pictures are read whole, some of them large.
    std::vector<uint8_t> bytes(size_t(std::max<off_t>(st.st_size, 0)));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += size_t(got);
    }
    bytes.resize(done);
    return bytes;
}

bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += size_t(put);
    }
    return true;
}

// The path of a file or directory found beneath `root`; none for anything else.
std::optional<std::string> existingPath(const std::string& root, const Located& found) {
    struct stat st;
    if (found.reach != Reach::kFound || ::fstat(found.file.get(), &st) != 0) return std::nullopt;
    // A pipe or a device would hang or feed the library that opens it.
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return std::nullopt;
    return joinPath(root, found.relative);
}

}  // namespace

GameDirectory::GameDirectory(const std::string& root)
    : root_(std::filesystem::absolute(root).lexically_normal().string()),
      shared_(std::make_shared<Shared>()) {
    if (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

int GameDirectory::rootDescriptor() const {
    std::lock_guard lock(shared_->mutex);
    if (shared_->root < 0) {
        shared_->root = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    return shared_->root;
}

void GameDirectory::warnLeadsOut(std::string_view name) const {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->warned.emplace(name).second) return;
    std::cerr << "velkan: \"" << sjisToUtf8(name)
              << "\" leads outside the game directory; nothing there is read or written\n";
}

std::optional<std::string> GameDirectory::find(std::string_view name) const {
    Located found = locate(rootDescriptor(), name, O_PATH);
    if (found.reach == Reach::kOut) warnLeadsOut(name);
    return existingPath(root_, found);
}

std::optional<std::string> GameDirectory::findSilently(std::string_view name) const {
    return existingPath(root_, locate(rootDescriptor(), name, O_PATH));
}

bool GameDirectory::exists(std::string_view name) const {
    return find(name).has_value();
}

std::optional<std::vector<uint8_t>> GameDirectory::read(std::string_view name) const {
    Located found = locate(rootDescriptor(), name, O_RDONLY | kNeverWaiting);
    if (found.reach == Reach::kOut) warnLeadsOut(name);
    if (found.reach != Reach::kFound) return std::nullopt;
    return readAll(found.file.get());
}

bool GameDirectory::writeFile(std::string_view name, std::span<const uint8_t> bytes) const {
    Walk walk = walkBeneath(rootDescriptor(), name);
    if (walk.reach == Reach::kOut) warnLeadsOut(name);
    if (walk.reach == Reach::kOut || walk.leaf.empty() || walk.parent < 0) return false;
    Descriptor file = openLeaf(walk, O_WRONLY | O_CREAT | O_TRUNC | kNeverWaiting, 0666);
    return file.valid() && writeAll(file.get(), bytes);
}

bool GameDirectory::createDirectory(std::string_view name) const {
    Walk walk = walkBeneath(rootDescriptor(), name);
    if (walk.reach == Reach::kOut) warnLeadsOut(name);
    if (walk.reach == Reach::kFound) return S_ISDIR(walk.leafStatus->st_mode);
    if (walk.reach == Reach::kOut || walk.leaf.empty() || walk.parent < 0) return false;
    return ::mkdirat(walk.parent, walk.leaf.c_str(), 0777) == 0;
}

bool GameDirectory::removeFile(std::string_view name) const {
    Walk walk = walkBeneath(rootDescriptor(), name);
    if (walk.reach == Reach::kOut) warnLeadsOut(name);
    if (walk.reach != Reach::kFound) return false;
    return ::unlinkat(walk.parent, walk.leaf.c_str(), 0) == 0;
}

// A link in the place of the file is replaced, not followed: the interpreter
// writes a temporary file and renames it.
std::string GameDirectory::pathForWriting(std::string_view name) const {
    return joinPath(root_, walkBeneath(rootDescriptor(), name).relative);
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | kNeverWaiting));
    if (!file.valid()) return std::nullopt;
    return readAll(file.get());
}

bool staysInGameDir(std::string_view name) {
    return componentsBeneath(name).has_value();
}

}  // namespace velkan
