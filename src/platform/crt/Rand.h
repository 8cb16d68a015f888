#pragma once

#include <cstdint>

// The C run time's pseudo-random generator as the program was tuned against:
// a linear congruential sequence with RAND_MAX 32767. Fits and filters that jitter
// start values depend on this exact sequence, so it never comes from the host libc.
// Like the original run time, the state is kept per thread.

constexpr int CRT_RAND_MAX = 32767;

int crt_rand();
// The same sequence on a state of the caller's, leaving the thread's own alone.
int crt_rand_r(std::uint32_t* state);
void crt_srand(unsigned int seed);
