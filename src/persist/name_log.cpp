/*
 * Keeps a list of normalised names without duplicates: a set answers lookups while a vector holds
 * the order, and adding or clearing changes both together.
 */
#include "persist/name_log.h"

#include "platform/encoding.h"

namespace velkan {

std::string NameLog::normalise(std::string_view name) {
    std::string out(name);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(out[i]);
        // The pair 0x83 0x61 stays as it is, though 0x61 alone would become 0x41.
        if (isSjisLeadByte(byte) && i + 1 < out.size()) {
            ++i;  // a trail byte is never a letter or a slash
        } else if (byte >= 'a' && byte <= 'z') {
            out[i] = char(byte - 'a' + 'A');
        } else if (byte == '/') {
            out[i] = '\\';
        }
    }
    return out;
}

bool NameLog::contains(std::string_view name) const { return index_.count(normalise(name)) > 0; }

void NameLog::add(std::string_view name) {
    std::string normal = normalise(name);
    // insert copies the string, so it can still be moved afterwards.
    if (index_.insert(normal).second) names_.push_back(std::move(normal));
}

void NameLog::clear() {
    names_.clear();
    index_.clear();
}

}  // namespace velkan
