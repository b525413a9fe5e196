/*
 * Builds message text, and makes names fit to stand inside it.
 */
#include "engine/text_format.h"

#include <cstdarg>
#include <cstdio>

#include "base/encoding.h"

namespace velkan {

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so the writing pass needs its own.
    va_list copy;
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0) std::vsnprintf(out.data(), out.size() + 1, format, args);
    va_end(args);
    return out;
}

std::string shownName(std::string_view name) {
    std::string shown(name);
    // Walks from the start because a second byte may itself look like a lead byte.
    size_t i = 0;
    while (i + 1 < shown.size()) i += isSjisLeadByte(static_cast<unsigned char>(shown[i])) ? 2 : 1;
    if (i + 1 == shown.size() && isSjisLeadByte(static_cast<unsigned char>(shown[i]))) {
        shown[i] = '?';
    }
    return shown;
}

}  // namespace velkan
