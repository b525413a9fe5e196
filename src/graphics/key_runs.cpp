/*
 * Splits the rows of an image into stretches without the key colour and keeps the result with the
 * image. Drawing code asks keyRunsOf, which searches again only when the key differs from the kept
 * one.
 */
#include "graphics/key_runs.h"

#include <memory>

namespace velkan {
namespace {

// Below this many image pixels per run, the per-pixel key test of one
// vector pass is faster than a copy per run.
constexpr size_t kPixelsPerWorthwhileRun = 32;

uint32_t pixelKey(const DibImage& image, const uint8_t* row, int x) {
    if (image.bitCount != kTrueColourBits) return row[x];
    const uint8_t* pixel = row + x * kBytesPerPixel;
    return packedKey(pixel[0], pixel[1], pixel[2]);
}

KeyRuns findRuns(const DibImage& image, uint32_t key) {
    KeyRuns found;
    found.key = key;
    found.rowStarts.reserve(size_t(image.height) + 1);
    for (int y = 0; y < image.height; ++y) {
        // A row's start is noted before its runs are added, so a row of nothing but key pixels
        // gets an empty range.
        found.rowStarts.push_back(uint32_t(found.runs.size()));
        const uint8_t* row = image.row(y);
        for (int x = 0; x < image.width;) {
            while (x < image.width && pixelKey(image, row, x) == key) ++x;
            const int start = x;
            while (x < image.width && pixelKey(image, row, x) != key) ++x;
            if (x > start) found.runs.push_back({start, x - start});
        }
    }
    // One entry past the last row, which row() reads as that row's end.
    found.rowStarts.push_back(uint32_t(found.runs.size()));
    const size_t pixels = size_t(image.width) * size_t(image.height);
    // A 640 by 480 image has 307200 pixels, so up to 9600 runs are worthwhile.
    found.worthwhile = found.runs.size() * kPixelsPerWorthwhileRun <= pixels;
    return found;
}

}  // namespace

uint32_t packedKey(uint8_t blue, uint8_t green, uint8_t red) {
    return uint32_t(blue) | uint32_t(green) << 8 | uint32_t(red) << 16;
}

const KeyRuns* keyRunsOf(const DibImage& image, uint32_t key) {
    // One key is kept at a time: asking for another replaces the runs, so a pointer from an
    // earlier call may no longer be valid. Runs not worthwhile are kept too, which saves repeating
    // the search.
    if (!image.keyRuns || image.keyRuns->key != key) {
        image.keyRuns = std::make_shared<const KeyRuns>(findRuns(image, key));
    }
    return image.keyRuns->worthwhile ? image.keyRuns.get() : nullptr;
}

}  // namespace velkan
