#include "graphics/pixels/opacity_classes.h"

#include "graphics/graphics_constants.h"
#if defined(__x86_64__)
#include "graphics/pixels/opacity_classes_avx2.h"
#include "graphics/pixels/pixel_rows_avx2.h"
#endif

namespace velkan {
namespace {

static_assert(OpacityBits::kWordBits == sizeof(OpacityBits::Word) * 8);

Opacity keyedOpacity(bool keyed) {
    return keyed ? Opacity::Clear : Opacity::Opaque;
}

auto colourKeyOpacity(const uint8_t* pixels, uint32_t key) {
    return [=](int x) {
        const uint8_t* p = pixels + x * kBytesPerPixel;
        return keyedOpacity((uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16) == key);
    };
}

auto indexKeyOpacity(const uint8_t* indices, uint8_t key) {
    return [=](int x) { return keyedOpacity(indices[x] == key); };
}

auto maskOpacity(const uint8_t* mask) {
    return [=](int x) {
        const uint8_t m = mask[x * kBytesPerPixel];
        return m == kMaxChannel ? Opacity::Clear : m == 0 ? Opacity::Opaque : Opacity::Translucent;
    };
}

// Pixels [first, bits.count) one at a time.
template <class OpacityOf>
void classifyFrom(OpacityBits& bits, int first, OpacityOf opacityOf) {
    for (int x = first; x < bits.count; ++x) bits.set(x, opacityOf(x));
}

#if defined(__x86_64__)
static_assert(avx2::kClassChunkPixels == OpacityBits::kWordBits);

// Whole chunks by `chunks(chunkCount)`, a word each, then the rest one pixel
// at a time. Keys leave the opaque words to be the clear ones' complement.
template <class Chunks, class OpacityOf>
void classifyInChunks(OpacityBits& bits, int count, bool keyed, Chunks chunks,
                      OpacityOf opacityOf) {
    bits.reset(count);
    const int whole = count / avx2::kClassChunkPixels;
    chunks(whole);
    if (keyed) {
        for (int word = 0; word < whole; ++word)
            bits.opaque[size_t(word)] = ~bits.clear[size_t(word)];
    }
    classifyFrom(bits, whole * avx2::kClassChunkPixels, opacityOf);
}
#endif

}  // namespace

void OpacityBits::reset(int pixels) {
    count = pixels;
    const size_t words = size_t(pixels + kWordBits - 1) / kWordBits;
    clear.assign(words, 0);
    opaque.assign(words, 0);
}

void OpacityBits::set(int x, Opacity opacity) {
    const Word bit = Word(1) << (x % kWordBits);
    Word& clearWord = clear[size_t(x / kWordBits)];
    Word& opaqueWord = opaque[size_t(x / kWordBits)];
    clearWord = opacity == Opacity::Clear ? clearWord | bit : clearWord & ~bit;
    opaqueWord = opacity == Opacity::Opaque ? opaqueWord | bit : opaqueWord & ~bit;
}

Opacity OpacityBits::at(int x) const {
    const int shift = x % kWordBits;
    const size_t word = size_t(x / kWordBits);
    if (clear[word] >> shift & 1) return Opacity::Clear;
    if (opaque[word] >> shift & 1) return Opacity::Opaque;
    return Opacity::Translucent;
}

void portable::classifyByColourKey(OpacityBits& bits, const uint8_t* pixels, int count,
                                   uint32_t key) {
    bits.reset(count);
    classifyFrom(bits, 0, colourKeyOpacity(pixels, key));
}

void portable::classifyByIndexKey(OpacityBits& bits, const uint8_t* indices, int count,
                                  uint8_t key) {
    bits.reset(count);
    classifyFrom(bits, 0, indexKeyOpacity(indices, key));
}

void portable::classifyByMask(OpacityBits& bits, const uint8_t* mask, int count) {
    bits.reset(count);
    classifyFrom(bits, 0, maskOpacity(mask));
}

void classifyByColourKey(OpacityBits& bits, const uint8_t* pixels, int count, uint32_t key) {
#if defined(__x86_64__)
    if (avx2::supported()) {
        classifyInChunks(
            bits, count, true,
            [&](int chunks) { avx2::colourKeyChunks(bits.clear.data(), pixels, chunks, key); },
            colourKeyOpacity(pixels, key));
        return;
    }
#endif
    portable::classifyByColourKey(bits, pixels, count, key);
}

void classifyByIndexKey(OpacityBits& bits, const uint8_t* indices, int count, uint8_t key) {
#if defined(__x86_64__)
    if (avx2::supported()) {
        classifyInChunks(
            bits, count, true,
            [&](int chunks) { avx2::indexKeyChunks(bits.clear.data(), indices, chunks, key); },
            indexKeyOpacity(indices, key));
        return;
    }
#endif
    portable::classifyByIndexKey(bits, indices, count, key);
}

void classifyByMask(OpacityBits& bits, const uint8_t* mask, int count) {
#if defined(__x86_64__)
    if (avx2::supported()) {
        classifyInChunks(
            bits, count, false,
            [&](int chunks) {
                avx2::maskChunks(bits.clear.data(), bits.opaque.data(), mask, chunks);
            },
            maskOpacity(mask));
        return;
    }
#endif
    portable::classifyByMask(bits, mask, count);
}

}  // namespace velkan
