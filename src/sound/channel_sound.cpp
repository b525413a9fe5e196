#include "sound/channel_sound.h"

#include <fstream>
#include <string_view>

#include "sound/sound_constants.h"

namespace velkan {
namespace {

// The chunk's name is looked for byte by byte from where the reading
// stands; a byte that breaks the match starts the search again after it.
bool findTag(std::istream& in, std::string_view tag) {
    size_t matched = 0;
    char byte;
    while (matched < tag.size() && in.get(byte)) matched = byte == tag[matched] ? matched + 1 : 0;
    return matched == tag.size();
}

uint32_t readLe(std::istream& in, int bytes) {
    uint32_t value = 0;
    for (int n = 0; n < bytes; ++n) value |= uint32_t(uint8_t(in.get())) << (8 * n);
    return value;
}

// The sixteen bytes every format chunk has; the rest of a longer one is
// skipped.
std::optional<WaveFormat> readFormat(std::istream& in) {
    uint32_t length = readLe(in, 4);
    if (!in || length < 16) return std::nullopt;
    WaveFormat format;
    format.formatTag = uint16_t(readLe(in, 2));
    format.channels = uint16_t(readLe(in, 2));
    format.samplesPerSecond = readLe(in, 4);
    format.bytesPerSecond = readLe(in, 4);
    format.blockAlign = uint16_t(readLe(in, 2));
    format.bitsPerSample = uint16_t(readLe(in, 2));
    in.ignore(length - 16);
    if (!in) return std::nullopt;
    return format;
}

}  // namespace

std::optional<ChannelSound> readChannelSound(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    auto fileLength = size_t(std::max<std::streamoff>(in.tellg(), 0));
    in.seekg(0);
    if (!findTag(in, "fmt ")) return std::nullopt;
    auto format = readFormat(in);
    if (!format || !findTag(in, "data")) return std::nullopt;
    ChannelSound sound{*format, std::vector<uint8_t>(fileLength + kChannelPaddingBytes)};
    size_t dataLength = std::min<size_t>(readLe(in, 4), sound.buffer.size());
    in.read(reinterpret_cast<char*>(sound.buffer.data()), std::streamsize(dataLength));
    return sound;
}

}  // namespace velkan
