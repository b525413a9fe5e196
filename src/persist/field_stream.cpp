#include "persist/field_stream.h"

#include <algorithm>

namespace velkan {

void FieldStream::integer(int32_t& value) {
    if (!reading()) {
        uint32_t bits = uint32_t(value);
        for (int shift = 0; shift < 32; shift += 8) image_->push_back(uint8_t(bits >> shift));
        return;
    }
    uint32_t bits = 0;
    if (remaining() >= 4) {
        for (int i = 0; i < 4; ++i) bits |= uint32_t(bytes_[at_ + size_t(i)]) << (8 * i);
    }
    at_ = std::min(at_ + 4, bytes_.size());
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
        auto end = std::find(value.begin(), value.end(), '\0');
        image_->insert(image_->end(), value.begin(), end);
        image_->push_back(0);
        return;
    }
    auto begin = bytes_.begin() + std::ptrdiff_t(at_);
    auto nul = std::find(begin, bytes_.end(), uint8_t(0));
    size_t length = size_t(nul - begin);
    value.assign(begin, begin + std::ptrdiff_t(std::min(length, capacity)));
    at_ = std::min(at_ + length + 1, bytes_.size());
}

}  // namespace velkan
