#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkan {

// How a pixel of a keyed or alpha-mask picture is drawn.
enum class Opacity : uint8_t { Clear, Opaque, Translucent };

// The opacity of every pixel of a row, one bit a pixel in a clear and an
// opaque set; in neither, a pixel is translucent.
struct OpacityBits {
    using Word = uint64_t;
    static constexpr int kWordBits = 64;

    int count = 0;
    std::vector<Word> clear, opaque;  // pixel x: bit x % kWordBits of word x / kWordBits

    // `count` translucent pixels.
    void reset(int pixels);
    void set(int x, Opacity opacity);
    // Clears the bits past the last pixel.
    void cutToCount();
    Opacity at(int x) const {
        const int shift = x % kWordBits;
        const size_t word = size_t(x / kWordBits);
        if (clear[word] >> shift & 1) return Opacity::Clear;
        if (opaque[word] >> shift & 1) return Opacity::Opaque;
        return Opacity::Translucent;
    }
    // visit(start, end, opacity) for each stretch of equal opacity, left to
    // right: one pass over the words, finding where either set changes.
    template <class Visit>
    void forEachStretch(Visit visit) const;

private:
    static Opacity opacityOf(Word clearBit, Word opaqueBit) {
        return clearBit ? Opacity::Clear : opaqueBit ? Opacity::Opaque : Opacity::Translucent;
    }
};

template <class Visit>
void OpacityBits::forEachStretch(Visit visit) const {
    if (count == 0) return;
    constexpr int kLastBit = kWordBits - 1;
    const Word* clearWords = clear.data();
    const Word* opaqueWords = opaque.data();
    Word clearBefore = clearWords[0] & 1, opaqueBefore = opaqueWords[0] & 1;  // no change at 0
    int start = 0;
    Opacity opacity = opacityOf(clearBefore, opaqueBefore);
    for (int word = 0; word * kWordBits < count; ++word) {
        const Word c = clearWords[word], o = opaqueWords[word];
        if ((c | o | clearBefore | opaqueBefore) == 0) continue;  // translucent throughout
        Word changes = (c ^ (c << 1 | clearBefore)) | (o ^ (o << 1 | opaqueBefore));
        clearBefore = c >> kLastBit;
        opaqueBefore = o >> kLastBit;
        const int left = count - word * kWordBits;  // pixels from this word on
        if (left < kWordBits) changes &= (Word(1) << left) - 1;
        for (; changes != 0; changes &= changes - 1) {
            const int bit = std::countr_zero(changes);
            const int x = word * kWordBits + bit;
            visit(start, x, opacity);
            start = x;
            opacity = opacityOf(c >> bit & 1, o >> bit & 1);
        }
    }
    visit(start, count, opacity);
}

// x86-64 processors class 16 pixels at a time, 32 on the AVX2 path, so that
// finding a picture's runs costs about a pass over its bytes.
// 24-bit pixels: the key colour (blue | green << 8 | red << 16) is clear,
// every other one opaque.
void classifyByColourKey(OpacityBits& bits, const uint8_t* pixels, int count, uint32_t key);
// 8-bit pixels: the key index is clear, every other one opaque.
void classifyByIndexKey(OpacityBits& bits, const uint8_t* indices, int count, uint8_t key);
// 24-bit mask pixels by their blue byte: 255 clear, 0 opaque, else translucent.
void classifyByMask(OpacityBits& bits, const uint8_t* mask, int count);

// The same one pixel at a time: what processors other than x86-64 run, callable
// everywhere so that tests hold the two alike.
namespace portable {
void classifyByColourKey(OpacityBits& bits, const uint8_t* pixels, int count, uint32_t key);
void classifyByIndexKey(OpacityBits& bits, const uint8_t* indices, int count, uint8_t key);
void classifyByMask(OpacityBits& bits, const uint8_t* mask, int count);
}  // namespace portable

}  // namespace velkan
