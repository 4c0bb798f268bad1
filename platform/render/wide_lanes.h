#pragma once

// For the files of the 256-bit loops only: the intrinsics, and WIDE for their helpers, which
// carry the instruction set with them and inline into the loops (which carry it too).
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QUILL_WIDE 1
#define WIDE __attribute__((target("avx2"), always_inline)) inline
#endif
