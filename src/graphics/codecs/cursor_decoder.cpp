/*
 * Decodes icon, cursor and animated cursor files into frames of 0xAARRGGBB pixels.
 * decodeCursorFile tells the formats apart by their tags; each frame of an animation is an icon
 * directory of its own, so both routes meet in decodeIconDirectory, which picks one image and
 * hands it to decodeBitmap. Malformed data gives an empty result, though an animation keeps the
 * frames it could read.
 */
#include "graphics/codecs/cursor_decoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace velkan {
namespace {

constexpr int kDefaultCursorSize = 32;
// Integer division makes this 16, so 60 jiffies last 960 ms.
constexpr uint32_t kJiffyMs = 1000 / 60;
constexpr int kMaxCursorSide = 256;
constexpr uint32_t kMaxJiffies = 60 * 60;  // a minute per frame

// Neither reader checks bounds; callers must have compared the size first.
uint32_t le16(std::span<const uint8_t> b, size_t at) {
    return b[at] | b[at + 1] << 8;
}
uint32_t le32(std::span<const uint8_t> b, size_t at) {
    // The top byte is made unsigned before the shift, which would otherwise reach the sign bit of
    // an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
bool tagAt(std::span<const uint8_t> b, size_t at, std::string_view tag) {
    return at + tag.size() <= b.size() &&
           std::string_view(reinterpret_cast<const char*>(b.data() + at), tag.size()) == tag;
}

size_t rowStride(int width, int bitCount) {
    // Rows are padded to 4 bytes: 33 pixels of 1 bit take 8 bytes.
    return ((size_t(width) * bitCount + 31) / 32) * 4;
}

// One image of the directory: a BITMAPINFOHEADER, its palette, the colour
// rows and the AND mask, both bottom-up, the height counting both.
std::optional<CursorFrame> decodeBitmap(std::span<const uint8_t> b) {
    if (b.size() < 40 || le32(b, 0) < 40) return std::nullopt;
    int width = int(le32(b, 4));
    // A stored height of 64 means 32 visible rows; zero and negative heights are refused below.
    int height = int(le32(b, 8)) / 2;
    int bitCount = int(le16(b, 14));
    if (width <= 0 || height <= 0 || width > kMaxCursorSide || height > kMaxCursorSide)
        return std::nullopt;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return std::nullopt;
    if (le32(b, 16) != 0) return std::nullopt;  // compressed
    // A count of 0 stands for the full palette, 16 entries at 4 bits.
    size_t paletteCount = bitCount <= 8 ? (le32(b, 32) ? le32(b, 32) : 1u << bitCount) : 0;
    if (paletteCount > 256) return std::nullopt;
    size_t palette = le32(b, 0);
    size_t colours = palette + paletteCount * 4;
    size_t colourStride = rowStride(width, bitCount), maskStride = rowStride(width, 1);
    size_t mask = colours + colourStride * height;
    // A 32x32 image at 32 bits has its mask at 40 + 4096 = 4136 and needs 4264 bytes in all.
    if (mask + maskStride * height > b.size()) return std::nullopt;

    CursorFrame frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(size_t(width) * height);
    auto rowOf = [&](size_t start, size_t stride, int y) {
        return b.data() + start + stride * size_t(height - 1 - y);
    };
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rowOf(colours, colourStride, y);
        for (int x = 0; x < width; ++x) {
            uint32_t pixel;  // B, G, R, A in memory: the bits of 0xAARRGGBB
            if (bitCount == 32) {
                pixel = row[x * 4] | row[x * 4 + 1] << 8 | row[x * 4 + 2] << 16 |
                        uint32_t(row[x * 4 + 3]) << 24;
                // A 32-bit image whose alpha bytes are all 0 counts as having no alpha and takes
                // the mask instead.
                anyAlpha |= (pixel >> 24) != 0;
            } else if (bitCount == 24) {
                pixel = row[x * 3] | row[x * 3 + 1] << 8 | row[x * 3 + 2] << 16;
            } else {
                size_t bit = size_t(x) * bitCount;
                // The leftmost pixel sits in the high bits: at 4 bits, x = 0 shifts by 4 and x = 1
                // by 0.
                uint32_t index =
                    (row[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
                // The palette's fourth byte is not alpha and is masked off; an index past the
                // palette gives black.
                pixel = index < paletteCount ? le32(b, palette + index * 4) & 0xFFFFFF : 0;
            }
            frame.pixels[size_t(y) * width + x] = pixel;
        }
    }
    // Without alpha of its own the image is opaque where the AND mask is clear.
    if (anyAlpha) return frame;
    for (int y = 0; y < height; ++y) {
        const uint8_t* maskRow = rowOf(mask, maskStride, y);
        for (int x = 0; x < width; ++x) {
            uint32_t& pixel = frame.pixels[size_t(y) * width + x];
            bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            // A set mask bit clears the pixel whatever its colour, so pixels meant to invert the
            // screen become transparent.
            pixel = transparent ? 0 : (0xFF000000u | (pixel & 0xFFFFFF));
        }
    }
    return frame;
}

std::optional<CursorFrame> decodeIconDirectory(std::span<const uint8_t> b) {
    if (b.size() < 6 || le16(b, 0) != 0 || (le16(b, 2) != 1 && le16(b, 2) != 2))
        return std::nullopt;
    bool isCursor = le16(b, 2) == 2;
    size_t count = le16(b, 4);
    if (count == 0 || 6 + count * 16 > b.size()) return std::nullopt;
    size_t best = 0;
    int bestDistance = INT32_MAX;
    for (size_t i = 0; i < count; ++i) {
        // A width byte of 0 means 256. Only the width is compared, and on a tie the earlier entry
        // stays: 48 before 16 picks 48.
        int side = b[6 + i * 16] ? b[6 + i * 16] : 256;
        int distance = std::abs(side - kDefaultCursorSize);
        if (distance < bestDistance) best = i, bestDistance = distance;
    }
    size_t entry = 6 + best * 16;
    size_t size = le32(b, entry + 8), offset = le32(b, entry + 12);
    // The offset is tested first so that the subtraction cannot wrap.
    if (offset > b.size() || size > b.size() - offset) return std::nullopt;
    auto frame = decodeBitmap(b.subspan(offset, size));
    if (frame && isCursor) {
        // These two words are the hot spot only in a cursor file; icons use them otherwise. The
        // result is held inside the image.
        frame->hotX = std::min(int(le16(b, entry + 4)), frame->width - 1);
        frame->hotY = std::min(int(le16(b, entry + 6)), frame->height - 1);
    }
    return frame;
}

// RIFF "ACON": an "anih" header, frames in a "fram" list, and optional
// "rate" (jiffies per step) and "seq " (frame per step) chunks.
std::optional<CursorImage> decodeAnimated(std::span<const uint8_t> b) {
    std::vector<CursorFrame> frames;
    std::span<const uint8_t> rates, sequence;
    uint32_t defaultRate = 0;
    // The RIFF size leaves out its own 8 bytes, and a file cut short ends at its real length. The
    // caller's tag checks ensure the 12 bytes read before the chunks.
    size_t end = std::min<size_t>(b.size(), size_t(le32(b, 4)) + 8);
    for (size_t at = 12; at + 8 <= end;) {
        size_t size = le32(b, at + 4);
        // A chunk that claims more than is left ends the walk, but what was gathered before it is
        // kept.
        if (size > end - at - 8) break;
        auto body = b.subspan(at + 8, size);
        if (tagAt(b, at, "anih") && size >= 36) defaultRate = le32(body, 28);
        if (tagAt(b, at, "rate")) rates = body;
        if (tagAt(b, at, "seq ")) sequence = body;
        if (tagAt(b, at, "LIST") && tagAt(body, 0, "fram")) {
            for (size_t f = 4; f + 8 <= body.size();) {
                size_t frameSize = le32(body, f + 4);
                if (frameSize > body.size() - f - 8) break;
                if (tagAt(body, f, "icon")) {
                    if (auto frame = decodeIconDirectory(body.subspan(f + 8, frameSize))) {
                        frames.push_back(std::move(*frame));
                    }
                }
                // Chunks are padded to an even length: a size of 5 advances by 14.
                f += 8 + frameSize + (frameSize & 1);
            }
        }
        at += 8 + size + (size & 1);
    }
    if (frames.empty()) return std::nullopt;
    size_t steps = sequence.empty() ? frames.size() : sequence.size() / 4;
    CursorImage image;
    for (size_t step = 0; step < steps; ++step) {
        size_t index = sequence.empty() ? step : le32(sequence, step * 4);
        // Steps that name a frame which does not exist are skipped.
        if (index >= frames.size()) continue;
        // Copied, not moved, because a sequence may show the same frame several times with
        // different durations.
        CursorFrame frame = frames[index];
        // Steps beyond the end of the rate chunk use the header's rate.
        uint32_t jiffies = step * 4 + 4 <= rates.size() ? le32(rates, step * 4) : defaultRate;
        // A rate of 0 becomes one jiffy, 16 ms, so no frame has zero duration; 10 jiffies give 160
        // ms.
        frame.durationMs = std::clamp<uint32_t>(jiffies, 1, kMaxJiffies) * kJiffyMs;
        image.frames.push_back(std::move(frame));
    }
    if (image.frames.empty()) return std::nullopt;
    return image;
}

}  // namespace

std::optional<CursorImage> decodeCursorFile(std::span<const uint8_t> bytes) {
    if (tagAt(bytes, 0, "RIFF") && tagAt(bytes, 8, "ACON")) return decodeAnimated(bytes);
    auto frame = decodeIconDirectory(bytes);
    if (!frame) return std::nullopt;
    CursorImage image;
    image.frames.push_back(std::move(*frame));
    return image;
}

}  // namespace velkan
