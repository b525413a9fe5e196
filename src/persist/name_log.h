#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velkan {

// The label log and the file log: names seen, in upper case with '/' as '\',
// in the order they were first seen.
class NameLog {
public:
    static std::string normalise(std::string_view name);
    bool contains(std::string_view name) const;
    // Adds the name unless it is already there.
    void add(std::string_view name);
    const std::vector<std::string>& names() const { return names_; }
    void clear();

private:
    std::vector<std::string> names_;
    std::unordered_set<std::string> index_;
};

}  // namespace velkan
