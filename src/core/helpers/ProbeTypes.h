#pragma once
// The probe kind of a tip, from its tip-type bits.

enum ProbeTypes {
  PROBE_TYPE_1 = 1,
  PROBE_TYPE_CONTACT = 2,
  PROBE_TYPE_4 = 4,
  PROBE_TYPE_VISION = 8,
  PROBE_TYPE_16 = 16,
  PROBE_TYPE_LASER_DASH = 32,  // the laser probe text followed by " (-)"
  PROBE_TYPE_LASER_DOT = 64,   // the laser probe text followed by " (.)"
};

// The first of these that holds: bit 0x10 gives 4, 0x20 gives 1, the vision bit
// 0x10000 gives 8, 0x20000 gives 64, 0x800 gives 16; none of the bits 24 to 26 gives a
// contact probe; any other tip is a laser of kind 64.
ProbeTypes ConvertTipTypeToProbeType(int tipType);
