/*
 * Compresses bytes into a bit stream of literals and copies from a sliding window. The encoder
 * places the data behind the window's initial fill and walks it once: a search proposes a copy for
 * the current position, the token goes to the bit writer, and the positions just covered are
 * entered for later searches. An encoder serves one run, because finishing moves the output away.
 */
#include "lzss_encoder.h"

#include <algorithm>

#include "resources/resource_constants.h"

namespace velkan {
namespace {

class BitWriter {
public:
    // Highest bit first: put(5, 4) appends 0, 1, 0, 1.
    void put(uint32_t value, unsigned bits) {
        for (unsigned i = bits; i-- > 0;) {
            current_ = uint8_t(current_ << 1 | ((value >> i) & 1));
            if (++used_ == 8) flushByte();
        }
    }
    // The last byte is padded with zero bits, too few to form a token.
    std::vector<uint8_t> finish() {
        if (used_ > 0) {
            // With 101 pending, the shift by 5 gives 10100000.
            current_ = uint8_t(current_ << (8 - used_));
            flushByte();
        }
        return std::move(bytes_);
    }

private:
    void flushByte() {
        bytes_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }
    std::vector<uint8_t> bytes_;
    uint8_t current_ = 0;
    unsigned used_ = 0;
};

// Greedy matching over chains of earlier positions that start with the same
// two bytes. Positions count in a buffer that begins with the window's 239
// initial spaces, so buffer position s sits at window position s mod 256.
class Encoder {
public:
    explicit Encoder(std::span<const uint8_t> data)
        : buffer_(kLzssStartPosition, kLzssWindowFill), head_(1 << 16, kNone) {
        buffer_.insert(buffer_.end(), data.begin(), data.end());
        previous_.assign(buffer_.size(), kNone);
    }

    std::vector<uint8_t> run() {
        // The fill is entered before the data, so that leading spaces can already be copies.
        for (size_t i = 0; i < kLzssStartPosition; ++i) insert(i);
        size_t i = kLzssStartPosition;
        while (i < buffer_.size()) {
            auto [length, source] = longestMatch(i);
            // A copy costs 13 bits and a literal 9. The length field counts from the shortest
            // copy, which is stored as 0.
            if (length >= kLzssMinCopy) {
                out_.put(0, 1);
                out_.put(uint32_t(source % kLzssWindowSize), 8);
                out_.put(uint32_t(length - kLzssMinCopy), 4);
            } else {
                length = 1;
                out_.put(1, 1);
                out_.put(buffer_[i], 8);
            }
            // Positions inside a copy are entered too, so later matches can start there. Done
            // before the search, this would let a position match itself.
            for (size_t k = 0; k < length; ++k) insert(i + k);
            i += length;
        }
        return out_.finish();
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    uint32_t key(size_t position) const {
        return uint32_t(buffer_[position]) << 8 | buffer_[position + 1];
    }

    void insert(size_t position) {
        // The last byte has no successor and so no two-byte key.
        if (position + 1 >= buffer_.size()) return;
        uint32_t& first = head_[key(position)];
        previous_[position] = first;
        first = uint32_t(position);
    }

    std::pair<size_t, size_t> longestMatch(size_t i) const {
        size_t limit = std::min<size_t>(kLzssMaxCopy, buffer_.size() - i);
        if (limit < kLzssMinCopy) return {0, 0};
        size_t best = 0;
        size_t bestSource = 0;
        // Chains run from newest to oldest, so the first source beyond the window ends the search.
        for (uint32_t s = head_[key(i)]; s != kNone && i - s <= kLzssWindowSize; s = previous_[s]) {
            // The source may overlap the bytes being coded: in "ababab", position 2 matches
            // position 0 for four bytes, as a decoder copying byte by byte has each one ready in
            // time.
            size_t length = 0;
            while (length < limit && buffer_[s + length] == buffer_[i + length]) ++length;
            // On equal lengths the nearer source stays.
            if (length > best) {
                best = length;
                bestSource = s;
                if (best == limit) break;
            }
        }
        return {best, bestSource};
    }

    std::vector<uint8_t> buffer_;
    std::vector<uint32_t> head_;
    std::vector<uint32_t> previous_;
    BitWriter out_;
};

}  // namespace

std::vector<uint8_t> encodeLzss(std::span<const uint8_t> data) {
    return Encoder(data).run();
}

}  // namespace velkan
