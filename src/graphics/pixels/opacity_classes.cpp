/*
 * Sorts the pixels of a row into clear, opaque and translucent, kept as two bit sets. On x86-64
 * the three entry points choose the AVX2 or the SSE2 kernels at each call and run them through
 * classifyInChunks, which also handles the pixels left over after the last whole chunk; elsewhere
 * they run the portable loops. Either way the row is reset first, so earlier contents of the bits
 * don't matter.
 */
#include "graphics/pixels/opacity_classes.h"

#include <cstring>

#include "graphics/graphics_constants.h"
#if defined(__x86_64__)
#include "graphics/pixels/opacity_classes_avx2.h"
#include "graphics/pixels/opacity_classes_sse2.h"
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
        // The bytes are joined with blue lowest and nothing above bit 23, so a key matches only if
        // its top byte is zero.
        return keyedOpacity((uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16) == key);
    };
}

auto indexKeyOpacity(const uint8_t* indices, uint8_t key) {
    return [=](int x) { return keyedOpacity(indices[x] == key); };
}

auto maskOpacity(const uint8_t* mask) {
    return [=](int x) {
        const uint8_t m = mask[x * kBytesPerPixel];
        // The mask measures transparency, not coverage: the largest value hides the pixel, and a
        // value of 1 is already translucent.
        return m == kMaxChannel ? Opacity::Clear : m == 0 ? Opacity::Opaque : Opacity::Translucent;
    };
}

// Pixels [first, bits.count) one at a time.
template <class OpacityOf>
void classifyFrom(OpacityBits& bits, int first, OpacityOf opacityOf) {
    for (int x = first; x < bits.count; ++x) bits.set(x, opacityOf(x));
}

#if defined(__x86_64__)
// A chunk therefore never straddles two words, and classifyInChunks can put its last bits into a
// single word.
static_assert(OpacityBits::kWordBits % avx2::kClassChunkPixels == 0);
static_assert(OpacityBits::kWordBits % sse2::kClassChunkPixels == 0);

// Whole chunks of kChunk pixels by `chunks(clear, opaque, pixels,
// chunkCount)`, then the rest through a chunk-sized copy whose bits are cut
// to the pixels there are.
template <int kChunk, class Chunks>
void classifyInChunks(OpacityBits& bits, const uint8_t* pixels, int count, int pixelBytes,
                      Chunks chunks) {
    // The kernels expect zeroed words, so this has to come before the first call of chunks.
    bits.reset(count);
    // With 100 pixels and chunks of 32, whole is 3 and left is 4; the last four bits then go to
    // word 1 at shift 32.
    const int whole = count / kChunk;
    chunks(bits.clear.data(), bits.opaque.data(), pixels, whole);
    const int left = count - whole * kChunk;
    if (left == 0) return;
    // A kernel reads a full chunk, which would run past the end of the row; the copy gives it
    // enough bytes. It is sized for 24-bit pixels, so 8-bit ones fit too.
    uint8_t rest[kChunk * kBytesPerPixel] = {};
    std::memcpy(rest, pixels + size_t(whole) * kChunk * size_t(pixelBytes),
                size_t(left) * size_t(pixelBytes));
    OpacityBits::Word clear = 0, opaque = 0;
    chunks(&clear, &opaque, rest, 1);
    // The zero padding is classed like real pixels, and without this cut its bits would be set
    // past count. As left is below kChunk, the shift stays within the word; for left = 4 the mask
    // is 0xF.
    const OpacityBits::Word kept = (OpacityBits::Word(1) << left) - 1;
    const size_t word = size_t(whole * kChunk / OpacityBits::kWordBits);
    const int shift = whole * kChunk % OpacityBits::kWordBits;
    // The word may already hold an earlier chunk's bits, so the new ones are added with OR.
    bits.clear[word] |= (clear & kept) << shift;
    bits.opaque[word] |= (opaque & kept) << shift;
}
#endif

}  // namespace

void OpacityBits::reset(int pixels) {
    count = pixels;
    // Rounds up: 64 pixels take one word, 65 take two and 0 take none.
    const size_t words = size_t(pixels + kWordBits - 1) / kWordBits;
    clear.assign(words, 0);
    opaque.assign(words, 0);
}

void OpacityBits::set(int x, Opacity opacity) {
    const Word bit = Word(1) << (x % kWordBits);
    Word& clearWord = clear[size_t(x / kWordBits)];
    Word& opaqueWord = opaque[size_t(x / kWordBits)];
    // Both sets are written each time, so a new class replaces the old one and no pixel ends up
    // clear and opaque at once. Translucent clears both bits.
    clearWord = opacity == Opacity::Clear ? clearWord | bit : clearWord & ~bit;
    opaqueWord = opacity == Opacity::Opaque ? opaqueWord | bit : opaqueWord & ~bit;
}

void OpacityBits::cutToCount() {
    const int used = count % kWordBits;
    // Zero means that the last word is full or that there are no words at all; returning here also
    // keeps back() from being called on empty vectors.
    if (used == 0) return;
    const Word kept = (Word(1) << used) - 1;
    clear.back() &= kept;
    opaque.back() &= kept;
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
        classifyInChunks<avx2::kClassChunkPixels>(
            bits, pixels, count, kBytesPerPixel,
            [key](uint64_t* clear, uint64_t* opaque, const uint8_t* p, int chunks) {
                // The lambda carries the key, since classifyInChunks passes only the sets, the
                // pixels and the chunk count.
                avx2::colourKeyChunks(clear, opaque, p, chunks, key);
            });
        return;
    }
    classifyInChunks<sse2::kClassChunkPixels>(
        bits, pixels, count, kBytesPerPixel,
        [key](uint64_t* clear, uint64_t* opaque, const uint8_t* p, int chunks) {
            sse2::colourKeyChunks(clear, opaque, p, chunks, key);
        });
#else
    portable::classifyByColourKey(bits, pixels, count, key);
#endif
}

void classifyByIndexKey(OpacityBits& bits, const uint8_t* indices, int count, uint8_t key) {
#if defined(__x86_64__)
    if (avx2::supported()) {
        classifyInChunks<avx2::kClassChunkPixels>(
            bits, indices, count, 1,
            [key](uint64_t* clear, uint64_t* opaque, const uint8_t* p, int chunks) {
                avx2::indexKeyChunks(clear, opaque, p, chunks, key);
            });
        return;
    }
    classifyInChunks<sse2::kClassChunkPixels>(
        bits, indices, count, 1,
        [key](uint64_t* clear, uint64_t* opaque, const uint8_t* p, int chunks) {
            sse2::indexKeyChunks(clear, opaque, p, chunks, key);
        });
#else
    portable::classifyByIndexKey(bits, indices, count, key);
#endif
}

void classifyByMask(OpacityBits& bits, const uint8_t* mask, int count) {
#if defined(__x86_64__)
    if (avx2::supported()) {
        // The mask kernel needs no key and already has the signature classifyInChunks calls, so it
        // is passed directly.
        classifyInChunks<avx2::kClassChunkPixels>(bits, mask, count, kBytesPerPixel,
                                                  avx2::maskChunks);
        return;
    }
    classifyInChunks<sse2::kClassChunkPixels>(bits, mask, count, kBytesPerPixel, sse2::maskChunks);
#else
    portable::classifyByMask(bits, mask, count);
#endif
}

}  // namespace velkan
