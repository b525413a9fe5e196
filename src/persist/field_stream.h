#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velkan {

// The two field kinds of the save, global and environment files, in either
// direction: appended to a byte image, or read back from a file's bytes.
// I is a little-endian signed 32-bit integer; S a byte string and its NUL.
// A field the bytes are too short for reads as 0 or the empty string.
// Writing fills a buffer from its start, growing it as it must; the image
// is the buffer up to the write position.
class FieldStream {
public:
    static FieldStream writer(std::vector<uint8_t>& buffer) { return FieldStream(&buffer, {}); }
    static FieldStream reader(std::span<const uint8_t> bytes) {
        return FieldStream(nullptr, bytes);
    }

    bool reading() const { return image_ == nullptr; }
    size_t remaining() const { return bytes_.size() - at_; }
    // The image written so far: the buffer up to the write position.
    std::span<const uint8_t> written() const { return {image_->data(), at_}; }

    void integer(int32_t& value);
    void flag(bool& value);  // any number but 0 reads as set
    // A string read longer than `capacity` keeps its first `capacity` bytes.
    void string(std::string& value, size_t capacity);

    // Set by a caller that found a value it must not use.
    void markDamaged() { damaged_ = true; }
    bool damaged() const { return damaged_; }

private:
    FieldStream(std::vector<uint8_t>* image, std::span<const uint8_t> bytes)
        : image_(image), bytes_(bytes) {}
    void put(const void* bytes, size_t count);

    std::vector<uint8_t>* image_;
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;  // the read or write position
    bool damaged_ = false;
};

}  // namespace velkan
