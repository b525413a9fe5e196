#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <string_view>

// The processor paths the pixel kernels are built for, one above the other:
// each path's processors have every instruction of the paths below it.
namespace velkan {

enum class Isa { Baseline, V2, Avx2, Avx512 };

inline constexpr Isa kIsas[] = {Isa::Baseline, Isa::V2, Isa::Avx2, Isa::Avx512};

// Whether a path shuffles the bytes of a vector in one instruction: from
// SSSE3 (v2) on x86-64; NEON's always.
constexpr bool hasByteShuffle([[maybe_unused]] Isa isa) {
#if defined(__x86_64__)
    return isa >= Isa::V2;
#else
    return true;
#endif
}

// What VELKAN_ISA calls each path: "baseline", "v2", "avx2", "avx512".
std::string_view isaName(Isa isa);
std::optional<Isa> isaNamed(std::string_view name);

// The highest path this processor has (Baseline on processors other than x86-64).
Isa bestIsa();
bool hasIsa(Isa isa);

namespace isa_detail {
inline std::atomic<Isa> active{bestIsa()};
}

// The path the kernels take: the best one unless another was chosen.
inline Isa activeIsa() {
    return isa_detail::active.load(std::memory_order_relaxed);
}
// Chooses a path this processor has; tests and benchmarks go through each.
void useIsa(Isa isa);

// Why `requested` cannot be used on a processor whose best path is `best`,
// or nothing when it can.
std::optional<std::string> isaRefusal(std::string_view requested, Isa best);
// Takes the path VELKAN_ISA names, if it is set; answers why not if it
// cannot, and then the path stays as it was.
std::optional<std::string> useIsaFromEnvironment();

}  // namespace velkan
