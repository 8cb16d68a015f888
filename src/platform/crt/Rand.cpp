#include "platform/crt/Rand.h"

#include <cstdint>

namespace {
thread_local std::uint32_t g_seed = 1;
}

int crt_rand() {
  g_seed = g_seed * 214013u + 2531011u;
  return static_cast<int>((g_seed >> 16) & 0x7fffu);
}

void crt_srand(unsigned int seed) { g_seed = seed; }
