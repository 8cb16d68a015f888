#include "platform/crt/Rand.h"

#include <cstdint>

namespace {
thread_local std::uint32_t g_seed = 1;
}

int crt_rand_r(std::uint32_t* state) {
  *state = *state * 214013u + 2531011u;
  return static_cast<int>((*state >> 16) & 0x7fffu);
}

int crt_rand() { return crt_rand_r(&g_seed); }

void crt_srand(unsigned int seed) { g_seed = seed; }
