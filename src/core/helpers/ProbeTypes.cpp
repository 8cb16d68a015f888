#include "core/helpers/ProbeTypes.h"

ProbeTypes ConvertTipTypeToProbeType(int tipType) {
  const unsigned bits = static_cast<unsigned>(tipType);
  if (bits & 0x10u) return PROBE_TYPE_4;
  if (bits & 0x20u) return PROBE_TYPE_1;
  if (bits & 0x10000u) return PROBE_TYPE_VISION;
  if (bits & 0x20000u) return PROBE_TYPE_LASER_DOT;
  if (bits & 0x800u) return PROBE_TYPE_16;
  if (!(bits & (0x1000000u | 0x2000000u | 0x4000000u))) return PROBE_TYPE_CONTACT;
  return PROBE_TYPE_LASER_DOT;
}
