#include "platform/crt/Rand.h"

#include <gtest/gtest.h>

#include <thread>

TEST(CrtRand, ClassicSequenceAfterSeedOne) {
  crt_srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expected) EXPECT_EQ(crt_rand(), e);
}

TEST(CrtRand, ReseedingRepeatsAndStaysInRange) {
  crt_srand(12345);
  int first[50];
  for (int& v : first) v = crt_rand();
  crt_srand(12345);
  for (int v : first) {
    int again = crt_rand();
    EXPECT_EQ(again, v);
    EXPECT_GE(again, 0);
    EXPECT_LE(again, CRT_RAND_MAX);
  }
}

TEST(CrtRand, StateIsPerThread) {
  crt_srand(7);
  int other = -1;
  std::thread t([&] { other = crt_rand(); });  // a new thread starts from seed 1
  t.join();
  EXPECT_EQ(other, 41);
}
