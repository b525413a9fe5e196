/*
 * Keeps a capped set of normalised names, with names_ holding the order and index_ answering
 * lookups; both must change together.
 */
#include "engine/name_log.h"

namespace velkan {

std::string NameLog::normalise(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c == '/') c = '\\';
    }
    return out;
}

bool NameLog::contains(std::string_view name) const {
    return index_.count(normalise(name)) > 0;
}

void NameLog::add(std::string_view name) {
    if (names_.size() >= kMaxLogNames) return;
    std::string normal = normalise(name);
    // The set rejects repeats and keeps its own copy, so the string can then be moved.
    if (index_.insert(normal).second) names_.push_back(std::move(normal));
}

void NameLog::clear() {
    names_.clear();
    index_.clear();
}

}  // namespace velkan
