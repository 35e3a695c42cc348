// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Compiles a hot loop once per vector extension and picks the best at load time. The clones
// differ only in register width: floating-point contraction stays off, so every clone rounds
// exactly as the plain code does.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TREMVIK_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define TREMVIK_VECTOR_CLONES
#endif

// The vector helpers of these loops are always inlined, so the calling convention for vector
// arguments, which -Wpsabi warns about, never applies.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
