#include "core/helpers/ProbeTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(ProbeTypes, TipBitsGiveTheProbeKind) {
  const struct {
    int bits;
    ProbeTypes kind;
  } cases[] = {
      {0x30, PROBE_TYPE_4},                   // 0x10 wins over 0x20
      {0x20, PROBE_TYPE_1},
      {0x10000 | 0x800, PROBE_TYPE_VISION},
      {0x20000, PROBE_TYPE_LASER_DOT},
      {0x800 | 0x1000000, PROBE_TYPE_16},
      {0, PROBE_TYPE_CONTACT},
      {0x100, PROBE_TYPE_CONTACT},
      {0x1000000, PROBE_TYPE_LASER_DOT},
      {0x4000000, PROBE_TYPE_LASER_DOT},
      {-1, PROBE_TYPE_4},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertTipTypeToProbeType(c.bits), c.kind) << std::hex << c.bits;
}

}  // namespace
