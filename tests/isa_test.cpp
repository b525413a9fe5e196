// VELKAN_ISA's names and what a processor refuses.
#include "graphics/pixels/isa.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velkan {
namespace {

TEST(Isa, NamesAreTheirOwnAndRoundTrip) {
    for (Isa isa : kIsas) EXPECT_EQ(isaNamed(isaName(isa)), isa);
    EXPECT_EQ(isaNamed("AVX2"), std::nullopt);
    EXPECT_EQ(isaNamed(""), std::nullopt);
}

// A path above the processor's best is refused with both named; one at or
// below it is taken.
TEST(Isa, APathAboveTheBestIsRefused) {
    struct Case {
        const char* requested;
        Isa best;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"baseline", Isa::Baseline, std::nullopt},
        {"v2", Isa::Avx2, std::nullopt},
        {"avx512", Isa::Avx512, std::nullopt},
        {"avx2", Isa::V2, "VELKAN_ISA=avx2: this processor has no avx2 path; its best is v2"},
        {"v2", Isa::Baseline, "VELKAN_ISA=v2: this processor has no v2 path; its best is baseline"},
        {"neon", Isa::Avx512,
         "VELKAN_ISA=neon names no path; it is one of baseline, v2, avx2, avx512"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isaRefusal(c.requested, c.best), c.refusal) << c.requested;
}

}  // namespace
}  // namespace velkan
