#include "graphics/codecs/bmp_run_lengths.h"

#include <algorithm>

namespace velkan {
namespace {

// The second byte after a zero count.
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;

// Pixels in stored order: rows bottom-up, as the picture keeps them.
class IndexWriter {
public:
    explicit IndexWriter(DibImage& image) : image_(image), stride_(size_t(image.stride())) {}

    void put(uint8_t index) {
        if (x_ < image_.width && y_ < image_.height)
            image_.bits[size_t(y_) * stride_ + size_t(x_)] = index;
        ++x_;
    }
    void endLine() { x_ = 0, ++y_; }
    void move(int dx, int dy) { x_ += dx, y_ += dy; }
    bool pastLastRow() const { return y_ >= image_.height; }

private:
    DibImage& image_;
    size_t stride_;
    int64_t x_ = 0;
    int64_t y_ = 0;
};

}  // namespace

bool decodeBmpRunLengths(DibImage& image, int storedBitCount, std::span<const uint8_t> data) {
    const bool nibbles = storedBitCount == 4;
    // The i-th pixel of a byte sequence: a byte each, or two to a byte, high first.
    auto pixel = [nibbles](uint8_t byte, int i) {
        return nibbles ? uint8_t(i % 2 ? byte & 0x0F : byte >> 4) : byte;
    };
    IndexWriter out(image);
    size_t at = 0;
    while (!out.pastLastRow()) {
        if (data.size() - at < 2) return false;
        const uint8_t count = data[at];
        const uint8_t code = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) out.put(pixel(code, i));
        } else if (code == kEndOfLine) {
            out.endLine();
        } else if (code == kEndOfBitmap) {
            return true;
        } else if (code == kDelta) {
            if (data.size() - at < 2) return false;
            out.move(data[at], data[at + 1]);
            at += 2;
        } else {  // `code` pixels as they are, in whole 16-bit words
            const size_t bytes = nibbles ? (code + 1u) / 2 : code;
            if (data.size() - at < bytes) return false;
            for (int i = 0; i < code; ++i)
                out.put(pixel(data[at + size_t(nibbles ? i / 2 : i)], i));
            at = std::min(data.size(), at + (bytes + 1) / 2 * 2);
        }
    }
    return true;
}

}  // namespace velkan
