#include "persist/field_stream.h"

#include <algorithm>
#include <cstring>

namespace velkan {
namespace {

constexpr size_t kIntegerBytes = 4;

}  // namespace

// Doubling keeps an image of many small fields to a few allocations.
void FieldStream::put(const void* bytes, size_t count) {
    std::vector<uint8_t>& buffer = *image_;
    if (at_ + count > buffer.size()) buffer.resize(std::max(at_ + count, 2 * buffer.size()));
    if (count != 0) std::memcpy(buffer.data() + at_, bytes, count);
    at_ += count;
}

void FieldStream::integer(int32_t& value) {
    if (!reading()) {
        const uint32_t bits = uint32_t(value);
        const uint8_t bytes[kIntegerBytes] = {uint8_t(bits), uint8_t(bits >> 8),
                                              uint8_t(bits >> 16), uint8_t(bits >> 24)};
        put(bytes, kIntegerBytes);
        return;
    }
    uint32_t bits = 0;
    if (remaining() >= kIntegerBytes) {
        for (size_t i = 0; i < kIntegerBytes; ++i) bits |= uint32_t(bytes_[at_ + i]) << (8 * i);
    }
    at_ = std::min(at_ + kIntegerBytes, bytes_.size());
    value = int32_t(bits);
}

void FieldStream::flag(bool& value) {
    int32_t number = value ? 1 : 0;
    integer(number);
    value = number != 0;
}

// A string is written as far as its first NUL, which is where it would be
// read back to.
void FieldStream::string(std::string& value, size_t capacity) {
    if (!reading()) {
        const void* nul = std::memchr(value.data(), 0, value.size());
        const size_t length =
            nul ? size_t(static_cast<const char*>(nul) - value.data()) : value.size();
        put(value.data(), length);
        const uint8_t nulByte = 0;
        put(&nulByte, 1);
        return;
    }
    if (remaining() == 0) {  // an empty file has no bytes to search, not even a pointer
        value.clear();
        return;
    }
    const uint8_t* begin = bytes_.data() + at_;
    const void* nul = std::memchr(begin, 0, remaining());
    const size_t length = nul ? size_t(static_cast<const uint8_t*>(nul) - begin) : remaining();
    value.assign(reinterpret_cast<const char*>(begin), std::min(length, capacity));
    at_ = std::min(at_ + length + 1, bytes_.size());
}

}  // namespace velkan
