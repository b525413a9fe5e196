/*
 * Holds the byte-row routines of the picture effects to the blend table, byte by byte: blending
 * every other byte of a row, fading a row by a mask, listing the chunks a fade step changes, and
 * dividing by 255. A table of function pointers runs the same checks on the chosen, the portable
 * and the vector versions, skipping what the processor lacks. A mask fade depends on an order of
 * calls: the range of mask values in each chunk is found once, each frame lists the chunks that
 * change between the previous level and the new one, and the fade gets that list.
 */
#include "graphics/effects/effect_pixel_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "every_path.h"
#include "graphics/effects/effect_pixel_rows_avx2.h"
#include "graphics/effects/effect_pixel_rows_avx512.h"
#include "graphics/pixels/blend_avx512.h"
#include "graphics/pixels/blend_table.h"
#include "graphics/pixels/pixel_rows_avx2.h"

namespace velkan {
namespace {

// Whole rows take the vector loops and the scalar leftovers; each byte is
// checked against the table, over awkward lengths and start offsets.
constexpr int kLongest = 200;
// Lengths just below, at and above 16, 32 and 64, where a loop over whole vectors hands over to
// the leftovers, and 0 for an empty row. The longest, 150, ends well before byte 200 at every
// start, which leaves bytes behind it to reveal an overrun.
constexpr int kLengths[] = {0, 1, 2, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 150};
constexpr int kMaxStart = 5;

// Fills a row with values that wrap at 256: seed 200 and step 13 give 265, so 9, at index 5. The
// steps used here are odd, so no value repeats within the 200 bytes.
std::vector<uint8_t> bytesFrom(int seed, int step) {
    std::vector<uint8_t> bytes(kLongest);
    for (int i = 0; i < kLongest; ++i) bytes[size_t(i)] = uint8_t(seed + i * step + i / 256);
    return bytes;
}

// The weight is the share of the new byte: 0 gives the old one and 255 the new one exactly. Old
// 100 and new 200 at weight 128 make 49 + 100 = 149.
int blended(uint8_t old, uint8_t fresh, int weight) {
    return blendTable[old][255 - weight] + blendTable[fresh][weight];
}

// Fills the availability column for the rows that need no special instructions.
bool everywhere() {
    return true;
}

#if defined(__x86_64__)
// Each vector fade on its own, the bytes after the last chunk portable, so
// that a processor with AVX-512 still holds its AVX2 fade to the table.
void fadeByAvx2(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                const uint16_t* changed, int changedCount, int bytes, int32_t level) {
    avx2::fadeChunks(out, old, fresh, mask, changed, changedCount, level);
    // A count of 0 gives the portable fade no chunks to do, so it only handles the bytes after the
    // last whole chunk.
    portable::fadeByMask(out, old, fresh, mask, changed, 0, bytes, level);
}

void fadeByAvx512(uint8_t* out, const uint8_t* old, const uint8_t* fresh, const uint8_t* mask,
                  const uint16_t* changed, int changedCount, int bytes, int32_t level) {
    // Returns how many entries of the list it has faded. The portable call takes the list from
    // there on, along with the bytes after the last chunk, so no chunk is left out.
    const int paired = avx512::fadeChunkPairs(out, old, fresh, mask, changed, changedCount, level);
    portable::fadeByMask(out, old, fresh, mask, changed + paired, changedCount - paired, bytes,
                         level);
}

bool hasAvx512() {
    return avx2::supported() && avx512::supported();
}
#endif

// The rows every processor may run: the chosen ones, the portable ones and
// each vector path the processor has.
struct RowFunctions {
    const char* name;
    // Has to be asked before the other two pointers are called: the vector rows are compiled in on
    // every x86-64 build, but running their instructions on a processor without them ends the
    // program.
    bool (*available)();
    void (*blendAlternate)(uint8_t*, const uint8_t*, int, int, uint8_t);
    void (*fade)(uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*, const uint16_t*, int,
                 int, int32_t);
};
// The vector entries differ only in their fade; for the alternate bytes they name the chosen
// function again.
const RowFunctions kRowFunctions[] = {
    {"chosen", everywhere, blendAlternateBytes, fadeByMask},
    {"portable", everywhere, portable::blendAlternateBytes, portable::fadeByMask},
#if defined(__x86_64__)
    {"avx2", avx2::supported, blendAlternateBytes, fadeByAvx2},
    {"avx512", hasAvx512, blendAlternateBytes, fadeByAvx512},
#endif
};

class EffectPixelRows : public OnEveryPath {};
RUN_ON_EVERY_PATH(EffectPixelRows);

TEST_P(EffectPixelRows, AlternateBytesEqualTheTableAtEveryLengthAndStart) {
    const std::vector<uint8_t> old = bytesFrom(3, 7), fresh = bytesFrom(200, 13);
    // At no index does this filler equal the old or the new byte, so a byte that was wrongly left
    // alone or wrongly copied stands out.
    const std::vector<uint8_t> before = bytesFrom(90, 29);
    for (const RowFunctions& rows : kRowFunctions) {
        if (!rows.available()) continue;
        SCOPED_TRACE(rows.name);
        for (int level : {0, 1, 128, 254, 255}) {
            for (int length : kLengths) {
                for (int start = 0; start < kMaxStart; ++start) {
                    for (int parity : {0, 1}) {
                        std::vector<uint8_t> out = before;
                        // The pairing lays out the old and new bytes for one length and one
                        // parity, and the blend then needs only a level. Both calls must get the
                        // same parity, or the pairs would go to the wrong bytes.
                        std::vector<uint8_t> pairs(size_t(pairedBytes(length)));
                        pairAlternateBytes(pairs.data(), old.data() + start, fresh.data() + start,
                                           length, parity);
                        rows.blendAlternate(out.data() + start, pairs.data(), length, parity,
                                            uint8_t(level));
                        // Goes over the whole buffer and not just the stretch, so writes before
                        // the start or past the end are caught too.
                        for (int i = 0; i < kLongest; ++i) {
                            const size_t at = size_t(i);
                            // Parity counts from the start of the stretch, not of the buffer:
                            // start 3, length 15 and parity 1 renew bytes 4, 6 and so on up to 16.
                            const bool renewed =
                                i >= start && i < start + length && (i - start) % 2 == parity;
                            const int expected =
                                renewed ? blended(old[at], fresh[at], level) : before[at];
                            ASSERT_EQ(out[at], expected) << level << " " << length << " " << start
                                                         << " " << parity << " @" << i;
                        }
                    }
                }
            }
        }
    }
}

// Whole fades frame by frame from the old bytes, each frame fading the
// chunks listed as changed: a frame may leave alone the bytes it does not
// change, so every frame's row is checked whole. A smooth mask leaves whole
// chunks unchanged, a rough one hardly any.
TEST_P(EffectPixelRows, MaskFadesEqualTheTableInEveryFrame) {
    const std::vector<uint8_t> old = bytesFrom(3, 7), fresh = bytesFrom(200, 13);
    const std::vector<uint8_t> before = bytesFrom(90, 29);
    std::vector<uint8_t> smooth(kLongest);
    // Rises slowly from 0 to 248, so neighbouring bytes have close mask values and each chunk
    // spans a narrow range.
    for (int i = 0; i < kLongest; ++i) smooth[size_t(i)] = uint8_t(i * 5 / 4);
    const std::vector<int> steps = {1, 7, 97, 400};
    for (const RowFunctions& rows : kRowFunctions) {
        if (!rows.available()) continue;
        SCOPED_TRACE(rows.name);
        for (const std::vector<uint8_t>& mask : {bytesFrom(0, 37), smooth}) {
            for (int step : steps) {
                for (int length : kLengths) {
                    for (int start = 0; start < kMaxStart; ++start) {
                        std::vector<uint8_t> out = before;
                        // The stretch must hold the old bytes before the first frame, because a
                        // fade skips chunks that do not change and what is skipped has to be right
                        // already.
                        std::copy_n(old.begin() + start, length, out.begin() + start);
                        // Counts whole chunks only. The bytes after the last one are never listed,
                        // and the fade handles them in every frame.
                        const int chunks = length / kFadeChunkBytes;
                        std::vector<MaskRange> ranges(static_cast<size_t>(chunks));
                        findMaskRanges(ranges.data(), mask.data() + start, length);
                        std::vector<uint16_t> changed(static_cast<size_t>(chunks));
                        // The cap makes the last frame land on 511 whatever the step; a step of
                        // 400 gives levels 1, 401 and 511. By then every weight is 255, so the row
                        // ends as the new bytes.
                        for (int previous = 0, level = 1; previous < 511;
                             previous = level, level = std::min(level + step, 511)) {
                            const int count = listChangedChunks(changed.data(), ranges.data(),
                                                                chunks, level, previous);
                            rows.fade(out.data() + start, old.data() + start, fresh.data() + start,
                                      mask.data() + start, changed.data(), count, length, level);
                            for (int i = 0; i < kLongest; ++i) {
                                const size_t at = size_t(i);
                                // A byte starts to change once the level passes its mask value and
                                // is finished 255 levels later. With mask 100, level 50 gives 0,
                                // level 300 gives 200 and level 400 is held at 255.
                                const int weight = std::clamp(level - mask[at], 0, 255);
                                const bool inside = i >= start && i < start + length;
                                const int expected =
                                    inside ? blended(old[at], fresh[at], weight) : before[at];
                                ASSERT_EQ(out[at], expected)
                                    << "step " << step << " L" << level << " " << length << " "
                                    << start << " @" << i;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Rows of up to a few vectors of chunks, their ranges wide and narrow,
// listed by every lister at steps of one level and of several.
TEST_P(EffectPixelRows, ChangedChunksAreListedInOrderByEveryLister) {
    using Lister = int (*)(uint16_t*, const MaskRange*, int, int32_t, int32_t);
    // All listers share one signature, so the loop below can put the same ranges through each of
    // them.
    std::vector<std::pair<const char*, Lister>> listers = {
        {"chosen", listChangedChunks}, {"portable", portable::listChangedChunks}};
#if defined(__x86_64__)
    if (avx2::supported()) listers.push_back({"avx2", avx2::listChangedChunks});
    // The AVX-512 lister has a check of its own, separate from the one that guards the fade.
    if (avx512::listsChunks()) listers.push_back({"avx512", avx512::listChangedChunks});
#endif
    constexpr int kMostChunks = 100;
    std::vector<MaskRange> ranges(kMostChunks);
    for (int c = 0; c < kMostChunks; ++c) {
        // Spreads the ranges over the byte values with widths from 0 to 96: chunk 2 runs from 178
        // to 187. The upper end is capped at 255, since the cast would otherwise wrap it below the
        // lower end.
        const int least = (c * 89) % 256;
        ranges[size_t(c)] = {uint8_t(least), uint8_t(std::min(255, least + (c * 53) % 97))};
    }
    for (const auto& [name, list] : listers) {
        SCOPED_TRACE(name);
        for (int chunks : {0, 1, 31, 32, 33, 75, kMostChunks}) {
            for (int step : {1, 9}) {
                for (int level = 1; level < 511; ++level) {
                    // At a step of 9 the first levels would give a negative previous level, so it
                    // is held at 0.
                    const int previous = std::max(0, level - step);
                    std::vector<uint16_t> expected;
                    for (int c = 0; c < chunks; ++c) {
                        // The expected list asks fadeChanges about one chunk at a time in rising
                        // order, so the listers are held to that rule and to its order.
                        if (fadeChanges(ranges[size_t(c)], level, previous)) {
                            expected.push_back(uint16_t(c));
                        }
                    }
                    // Filled with 0xffff, which is no chunk's index here, so an entry that is
                    // counted but never written shows up in the comparison.
                    std::vector<uint16_t> changed(size_t(kMostChunks), 0xffff);
                    const int count = list(changed.data(), ranges.data(), chunks, level, previous);
                    changed.resize(size_t(count));
                    ASSERT_EQ(changed, expected) << chunks << " chunks, L" << level;
                }
            }
        }
    }
}

// Every old byte, new byte and weight: one row per weight, whose mask
// gives each byte that weight at level 255, faded whole.
TEST_P(EffectPixelRows, MaskFadesEqualTheTableForEveryInput) {
    constexpr int kPairs = 256 * 256;
    std::vector<uint8_t> old(kPairs), fresh(kPairs), out(kPairs);
    // The low byte of i is the old value and the high byte the new one, so the 65,536 positions
    // hold each pair exactly once.
    for (int i = 0; i < kPairs; ++i) {
        old[size_t(i)] = uint8_t(i);
        fresh[size_t(i)] = uint8_t(i / 256);
    }
    // Lists all the chunks, so none is skipped. There are at most 65,536 of them, so every index
    // fits in 16 bits.
    std::vector<uint16_t> every(kPairs / kFadeChunkBytes);
    for (size_t c = 0; c < every.size(); ++c) every[c] = uint16_t(c);
    for (const RowFunctions& rows : kRowFunctions) {
        if (!rows.available()) continue;
        SCOPED_TRACE(rows.name);
        for (int weight = 0; weight <= 255; ++weight) {
            // At level 255 a mask of 255 - weight leaves exactly that weight: weight 40 needs mask
            // 215.
            const std::vector<uint8_t> mask(kPairs, uint8_t(255 - weight));
            rows.fade(out.data(), old.data(), fresh.data(), mask.data(), every.data(),
                      int(every.size()), kPairs, 255);
            // The output is not cleared between weights; with every chunk listed, each round has
            // to overwrite all of it.
            for (size_t i = 0; i < out.size(); ++i) {
                ASSERT_EQ(out[i], blended(old[i], fresh[i], weight)) << weight << " @" << i;
            }
        }
    }
}

TEST_P(EffectPixelRows, DivisionBy255IsExactForEveryProduct) {
    // The largest product of two bytes, 65,025, still fits in 16 bits, so the cast changes no
    // value and the loop covers every input a blend can produce.
    for (int x = 0; x <= 255 * 255; ++x) ASSERT_EQ(divideBy255(uint16_t(x)), x / 255) << x;
}

}  // namespace
}  // namespace velkan
