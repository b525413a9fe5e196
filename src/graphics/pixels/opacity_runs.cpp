#include "graphics/pixels/opacity_runs.h"

#include <memory>
#include <vector>

namespace velkan {
namespace {

// A clear or opaque stretch shorter than this, next to a translucent or
// another short one, joins the run drawn pixel by pixel around it: the key
// test or the mask draws it exactly alike, and one call for the whole mixed
// stretch beats a call per piece. Elsewhere a short stretch is still left
// out or copied.
constexpr int kShortestSolidRun = 32;

enum class Opacity { Clear, Opaque, Translucent };

struct Stretch {
    Opacity kind;
    int start;
    int length;
    bool mixed() const { return kind == Opacity::Translucent || length < kShortestSolidRun; }
};

// The stretches of equal opacity of the columns [first, last) of a row;
// `opacity(row, x)` classes a pixel.
template <class Classify>
std::vector<Stretch> stretchesOf(const uint8_t* row, int first, int last, Classify opacity) {
    std::vector<Stretch> stretches;
    for (int x = first; x < last;) {
        const Opacity kind = opacity(row, x);
        const int start = x;
        while (x < last && opacity(row, x) == kind) ++x;
        stretches.push_back({kind, start, x - start});
    }
    return stretches;
}

// The runs of the columns [first, last) of a row. Runs already found for
// this row end at or before `first`.
template <class Classify>
void addRuns(OpacityRuns& found, const uint8_t* row, int first, int last, Classify opacity) {
    const std::vector<Stretch> stretches = stretchesOf(row, first, last, opacity);
    const size_t rowStart = found.rowStarts.back();
    for (size_t i = 0; i < stretches.size(); ++i) {
        const Stretch& here = stretches[i];
        const bool joins = here.length < kShortestSolidRun &&
                           ((i > 0 && stretches[i - 1].mixed()) ||
                            (i + 1 < stretches.size() && stretches[i + 1].mixed()));
        const bool translucent = here.kind == Opacity::Translucent || joins;
        if (!translucent && here.kind == Opacity::Clear) continue;
        if (translucent && found.runs.size() > rowStart && found.runs.back().translucent &&
            found.runs.back().end() == here.start) {
            found.runs.back().length += here.length;
        } else {
            found.runs.push_back({here.start, here.length, translucent});
        }
    }
}

// `columns(add)` calls add(first, last) for the stretches of a row to search.
template <class Columns, class Classify>
OpacityRuns findRuns(const DibImage& image, RunsBasis basis, Columns columns, Classify opacity) {
    OpacityRuns found;
    found.basis = basis;
    found.rowStarts.reserve(size_t(image.height) + 1);
    for (int y = 0; y < image.height; ++y) {
        found.rowStarts.push_back(uint32_t(found.runs.size()));
        const uint8_t* row = image.row(y);
        columns([&](int first, int last) { addRuns(found, row, first, last, opacity); });
    }
    found.rowStarts.push_back(uint32_t(found.runs.size()));
    return found;
}

template <class Find>
const OpacityRuns* cachedRuns(const DibImage& image, RunsBasis basis, Find find) {
    if (!image.opacityRuns || image.opacityRuns->basis != basis) {
        image.opacityRuns = std::make_shared<const OpacityRuns>(find());
    }
    return image.opacityRuns.get();
}

}  // namespace

uint32_t packedKey(uint8_t blue, uint8_t green, uint8_t red) {
    return uint32_t(blue) | uint32_t(green) << 8 | uint32_t(red) << 16;
}

const OpacityRuns* keyRunsOf(const DibImage& image, uint32_t key) {
    const RunsBasis basis{false, key};
    return cachedRuns(image, basis, [&] {
        const bool paletted = image.bitCount != kTrueColourBits;
        return findRuns(
            image, basis, [&](auto add) { add(0, image.width); },
            [&](const uint8_t* row, int x) {
                const uint8_t* p = row + x * kBytesPerPixel;
                const uint32_t colour = paletted ? row[x] : packedKey(p[0], p[1], p[2]);
                return colour == key ? Opacity::Clear : Opacity::Opaque;
            });
    });
}

// Only the colour halves are searched; each pixel's mask is the blue byte
// half a cell to its right.
const OpacityRuns* maskRunsOf(const DibImage& image, int cellWidth) {
    const RunsBasis basis{true, uint32_t(cellWidth)};
    const int half = cellWidth / 2;
    return cachedRuns(image, basis, [&] {
        return findRuns(
            image, basis,
            [&](auto add) {
                for (int left = 0; left + cellWidth <= image.width; left += cellWidth)
                    add(left, left + half);
            },
            [&](const uint8_t* row, int x) {
                const uint8_t mask = row[(x + half) * kBytesPerPixel];
                return mask == kMaxChannel ? Opacity::Clear
                       : mask == 0         ? Opacity::Opaque
                                           : Opacity::Translucent;
            });
    });
}

}  // namespace velkan
