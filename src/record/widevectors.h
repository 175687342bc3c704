#ifndef WIDEVECTORS_H
#define WIDEVECTORS_H

// Marks a function to be built twice where the compiler can: for processors
// with 256-bit vectors and for any, the one that fits chosen when the
// program starts. Neither build may fuse multiplies and adds, so both give
// the same values bit for bit.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define QUILL_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define QUILL_WIDE_VECTORS
#endif

#endif // WIDEVECTORS_H
