#pragma once
#include <type_traits>

#include "graphics/pixels/isa.h"

// onActivePath(body) runs body(path) compiled for the active path, where
// `path` is an IsaTag whose ::value names it: one clone a path, each with
// everything it calls inlined (flatten), so that the compiler vectorises the
// body for that path's instructions. The features are listed rather than
// named by arch=, which would keep helpers of the default target from
// inlining.
namespace velkan {

template <Isa path>
using IsaTag = std::integral_constant<Isa, path>;

template <class Body>
__attribute__((flatten)) auto onBaseline(Body body) {
    return body(IsaTag<Isa::Baseline>{});
}

#if defined(__x86_64__)
#define ISA_TARGET_V2 "sse3,ssse3,sse4.1,sse4.2,popcnt"
#define ISA_TARGET_AVX2 ISA_TARGET_V2 ",avx,avx2,bmi,bmi2,fma,f16c,lzcnt,movbe"
#define ISA_TARGET_AVX512 ISA_TARGET_AVX2 ",avx512f,avx512bw,avx512cd,avx512dq,avx512vl"
// A hand-written function of the v2 path that shuffles bytes.
#define SSSE3_FUNCTION __attribute__((target("ssse3")))

template <class Body>
__attribute__((target(ISA_TARGET_V2), flatten)) auto onV2(Body body) {
    return body(IsaTag<Isa::V2>{});
}

template <class Body>
__attribute__((target(ISA_TARGET_AVX2), flatten)) auto onAvx2(Body body) {
    return body(IsaTag<Isa::Avx2>{});
}

template <class Body>
__attribute__((target(ISA_TARGET_AVX512), flatten)) auto onAvx512(Body body) {
    return body(IsaTag<Isa::Avx512>{});
}

template <class Body>
auto onActivePath(Body body) {
    switch (activeIsa()) {
        case Isa::V2:
            return onV2(body);
        case Isa::Avx2:
            return onAvx2(body);
        case Isa::Avx512:
            return onAvx512(body);
        case Isa::Baseline:
            break;
    }
    return onBaseline(body);
}
#else
// One path: the compiler's own target (NEON on aarch64).
template <class Body>
auto onActivePath(Body body) {
    return onBaseline(body);
}
#endif

}  // namespace velkan
