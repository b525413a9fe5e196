#include "base/encoding.h"

#include <iconv.h>

#include <cerrno>

namespace velkan {
namespace {

std::string convert(std::string_view in, const char* from, const char* to,
                    std::string_view replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    char buffer[1024];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // An unmappable or cut-off sequence: show it, skip one byte, go on.
            out.append(replacement);
            ++src;
            --srcLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string sjisToUtf8(std::string_view sjis) {
    return convert(sjis, "CP932", "UTF-8", "\xEF\xBF\xBD" /* U+FFFD, kept as UTF-8 bytes */);
}

std::string utf8ToSjis(std::string_view utf8) {
    return convert(utf8, "UTF-8", "CP932", "?");
}

}  // namespace velkan
