#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velkan {

inline constexpr size_t kMaxLogNames = 4000;

// The label log and the file log: names seen, in upper case with '/' as '\',
// in the order they were first seen.
class NameLog {
public:
    // Byte by byte, the second bytes of double-byte characters included, so
    // that names compare as they always have in stored logs.
    static std::string normalise(std::string_view name);
    bool contains(std::string_view name) const;
    // Adds the name unless it is already there; a full log takes no more.
    void add(std::string_view name);
    const std::vector<std::string>& names() const { return names_; }
    void clear();

private:
    std::vector<std::string> names_;
    std::unordered_set<std::string> index_;
};

}  // namespace velkan
