#pragma once

// The hot loops of the search are built twice, for the baseline processor and for 512-bit vectors, and
// the program picks the one the processor runs when it starts: a source set is then two registers.
#if defined(__GNUC__) && defined(__x86_64__)
#define VENDRAL_WIDE_VECTORS [[gnu::target_clones("avx512f", "default")]]
#else
#define VENDRAL_WIDE_VECTORS
#endif
