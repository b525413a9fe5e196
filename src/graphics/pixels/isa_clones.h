#pragma once
#include "graphics/pixels/isa.h"

// ISA_CLONES(name, body) defines name(args...), which runs
// body<path>(args...) compiled for the active path: one clone a path, each with everything it
// calls inlined (flatten), so that the compiler vectorises the body for that
// path's instructions. The features are listed rather than named by arch=,
// which would keep helpers of the default target from inlining.
#if defined(__x86_64__)
#define ISA_TARGET_V2 "sse3,ssse3,sse4.1,sse4.2,popcnt"
#define ISA_TARGET_AVX2 ISA_TARGET_V2 ",avx,avx2,bmi,bmi2,fma,f16c,lzcnt,movbe"
#define ISA_TARGET_AVX512 ISA_TARGET_AVX2 ",avx512f,avx512bw,avx512cd,avx512dq,avx512vl"

#define ISA_CLONE(name, body, path, features)                                      \
    template <class... Args>                                                       \
    __attribute__((target(features), flatten)) auto name##On##path(Args... args) { \
        return body<::velkan::Isa::path>(args...);                                 \
    }

#define ISA_CLONES(name, body)                                     \
    template <class... Args>                                       \
    __attribute__((flatten)) auto name##OnBaseline(Args... args) { \
        return body<::velkan::Isa::Baseline>(args...);             \
    }                                                              \
    ISA_CLONE(name, body, V2, ISA_TARGET_V2)                       \
    ISA_CLONE(name, body, Avx2, ISA_TARGET_AVX2)                   \
    ISA_CLONE(name, body, Avx512, ISA_TARGET_AVX512)               \
    template <class... Args>                                       \
    auto name(Args... args) {                                      \
        switch (::velkan::activeIsa()) {                           \
            case ::velkan::Isa::V2:                                \
                return name##OnV2(args...);                        \
            case ::velkan::Isa::Avx2:                              \
                return name##OnAvx2(args...);                      \
            case ::velkan::Isa::Avx512:                            \
                return name##OnAvx512(args...);                    \
            case ::velkan::Isa::Baseline:                          \
                break;                                             \
        }                                                          \
        return name##OnBaseline(args...);                          \
    }
#else
// One path: the compiler's own target (NEON on aarch64).
#define ISA_CLONES(name, body)                         \
    template <class... Args>                           \
    auto name(Args... args) {                          \
        return body<::velkan::Isa::Baseline>(args...); \
    }
#endif
