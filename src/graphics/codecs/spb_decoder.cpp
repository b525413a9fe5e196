#include "graphics/codecs/spb_decoder.h"

namespace velkan {
namespace {

constexpr int kSideBits = 16;
constexpr int kValueBits = 8;
constexpr int kGroupCodeBits = 3;
constexpr int kGroupSize = 4;
constexpr int kPlanes = kBytesPerPixel;  // blue, green, red

// Most significant bit first across byte boundaries. Bits past the end read
// as zero and leave the reader overrun.
class BitReader {
public:
    explicit BitReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint32_t read(int count) {
        while (buffered_ < count) {
            buffer_ = (buffer_ << 8) | (next_ < bytes_.size() ? bytes_[next_] : 0);
            ++next_;
            buffered_ += 8;
        }
        consumed_ += uint64_t(count);
        buffered_ -= count;
        return uint32_t(buffer_ >> buffered_) & ((1u << count) - 1);
    }
    bool overrun() const { return consumed_ > uint64_t(bytes_.size()) * 8; }

private:
    std::span<const uint8_t> bytes_;
    size_t next_ = 0;
    uint64_t buffer_ = 0;
    int buffered_ = 0;
    uint64_t consumed_ = 0;
};

// The fewest bits a picture of this size can be coded in: both sides, then
// per plane the first value and a group code for every four pixels after it.
uint64_t fewestBits(int width, int height) {
    uint64_t groups = (uint64_t(width) * uint64_t(height) - 1 + kGroupSize - 1) / kGroupSize;
    return 2 * kSideBits + kPlanes * (kValueBits + kGroupCodeBits * groups);
}

// Visits the pixels of one plane: the top row left to right, the next right
// to left, and so on.
class SerpentineWalk {
public:
    SerpentineWalk(DibImage& image, int plane) : image_(image), plane_(plane) {}

    bool finished() const { return row_ >= image_.height; }
    void store(uint32_t value) { image_.row(row_)[column_ * kPlanes + plane_] = uint8_t(value); }
    void next() {
        bool rightward = row_ % 2 == 0;
        if (rightward ? column_ + 1 < image_.width : column_ > 0) {
            column_ += rightward ? 1 : -1;
        } else {
            ++row_;  // the next row starts below the end of this one
        }
    }

private:
    DibImage& image_;
    int plane_;
    int row_ = 0;
    int column_ = 0;
};

// The bits per delta of a group: 0 keeps the value, 8 replaces it.
int deltaBits(BitReader& bits) {
    uint32_t code = bits.read(kGroupCodeBits);
    if (code == 0) return 0;
    if (code == 7) return 1 + int(bits.read(1));
    return int(code) + 2;
}

// The running value wraps freely; only its low byte is ever stored.
uint32_t nextValue(uint32_t value, int width, BitReader& bits) {
    if (width == kValueBits) return bits.read(kValueBits);
    if (width == 0) return value;
    uint32_t delta = bits.read(width);
    return delta % 2 ? value + (delta + 1) / 2 : value - delta / 2;
}

// Every group reads four deltas, also where the last group runs past the
// last row; those extra values are not stored. A stored value that needed
// bits past the end fails the plane; extra values past the end do not.
bool decodePlane(DibImage& image, int plane, BitReader& bits) {
    SerpentineWalk walk(image, plane);
    auto put = [&](uint32_t value) {
        if (bits.overrun()) return false;
        walk.store(value);
        walk.next();
        return true;
    };
    uint32_t value = bits.read(kValueBits);
    if (!put(value)) return false;
    while (!walk.finished()) {
        int width = deltaBits(bits);
        for (int i = 0; i < kGroupSize; ++i) {
            value = nextValue(value, width, bits);
            if (!walk.finished() && !put(value)) return false;
        }
    }
    return true;
}

}  // namespace

bool decodeSpb(DibImage& image, std::span<const uint8_t> stream) {
    releaseImage(image);
    BitReader bits(stream);
    int width = int(bits.read(kSideBits));
    int height = int(bits.read(kSideBits));
    if (!withinPictureLimits(width, height, kTrueColourBits) ||
        uint64_t(stream.size()) * 8 < fewestBits(width, height)) {
        return false;
    }
    createImage(image, width, height);
    for (int plane = 0; plane < kPlanes; ++plane) {
        if (!decodePlane(image, plane, bits)) {
            releaseImage(image);
            return false;
        }
    }
    return true;
}

}  // namespace velkan
