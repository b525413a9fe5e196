/*
 * Finds the highest instruction path the processor can run and lets the environment choose
 * another. bestIsa asks the processor once and keeps the answer, which also starts the shared
 * atomic in the header; useIsa overwrites that atomic and activeIsa reads it.
 * useIsaFromEnvironment has isaRefusal check the name before anything is stored.
 */
#include "graphics/pixels/isa.h"

#include <array>
#include <cstdlib>

namespace velkan {
namespace {

// Indexed by the enum's value, so the names must stand in the order of Isa.
constexpr std::array<std::string_view, std::size(kIsas)> kNames = {"baseline", "v2", "avx2",
                                                                   "avx512"};

Isa detectIsa() {
#if defined(__x86_64__)
    // The header's atomic calls this during static initialisation, possibly before the runtime has
    // filled in what __builtin_cpu_supports reads.
    __builtin_cpu_init();
    const bool v2 = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1") &&
                    __builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("popcnt");
    // Each level also demands the one below it, which is what lets hasIsa and isaRefusal compare
    // paths by order.
    const bool avx2 = v2 && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
                      __builtin_cpu_supports("fma");
    const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") &&
                        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
                        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512cd");
    return avx512 ? Isa::Avx512 : avx2 ? Isa::Avx2 : v2 ? Isa::V2 : Isa::Baseline;
#else
    return Isa::Baseline;
#endif
}

}  // namespace

std::string_view isaName(Isa isa) {
    return kNames[size_t(isa)];
}

std::optional<Isa> isaNamed(std::string_view name) {
    for (Isa isa : kIsas) {
        if (isaName(isa) == name) return isa;
    }
    return std::nullopt;
}

Isa bestIsa() {
    static const Isa best = detectIsa();
    return best;
}

bool hasIsa(Isa isa) {
    return isa <= bestIsa();
}

void useIsa(Isa isa) {
    isa_detail::active.store(isa, std::memory_order_relaxed);
}

std::optional<std::string> isaRefusal(std::string_view requested, Isa best) {
    const std::optional<Isa> isa = isaNamed(requested);
    if (!isa) {
        return "VELKAN_ISA=" + std::string(requested) +
               " names no path; it is one of baseline, v2, avx2, avx512";
    }
    if (*isa > best) {
        return "VELKAN_ISA=" + std::string(requested) + ": this processor has no " +
               std::string(requested) + " path; its best is " + std::string(isaName(best));
    }
    return std::nullopt;
}

std::optional<std::string> useIsaFromEnvironment() {
    const char* requested = std::getenv("VELKAN_ISA");
    if (!requested) return std::nullopt;
    if (auto refusal = isaRefusal(requested, bestIsa())) return refusal;
    // isaRefusal has already turned away unknown names, so the optional holds a value here.
    useIsa(*isaNamed(requested));
    return std::nullopt;
}

}  // namespace velkan
