#pragma once

// ROW_FUNCTION marks a pixel-row loop that, on x86-64, also gets an AVX2
// version, chosen at run time when the processor has it.
#if defined(__x86_64__)
#define ROW_FUNCTION __attribute__((target_clones("avx2", "default")))
#else
#define ROW_FUNCTION
#endif
