#pragma once
// One probe tip: a stylus ball, a disk, a shank or an optic at one wrist position, or
// one orientation of a vision or laser sensor. A probe owns the chain of its tips; the
// active tip of each arm points into that chain.
//
// So far the record holds what the fits of a feature's hits read of it: the type bits
// and the calibrated diameter.
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

// Bits of the tip type that other parts of the program test.
enum : DWORD {
  TIP_LINE_SENSOR = 0x20,    // the fits treat a tip with this bit as a laser line sensor
  TIP_DISK_OR_SHANK = 0x100, // dropped by get_tiptype(0) when TIP_WRIST_ABC is also set
  TIP_MODIFIED = 0x400,      // set by every setter that changes data
  TIP_WRIST_ABC = 0x1000,
  // The arm a tip belongs to; none of them means arm 1.
  TIP_ARM2 = 0x200,
  TIP_ARM3 = 0x400000,
  TIP_ARM4 = 0x800000,
};

class CVTXtip_data {
 public:
  explicit CVTXtip_data(CVTXpart_program* program) : m_program(program) {}
  virtual ~CVTXtip_data() = default;
  CVTXtip_data(const CVTXtip_data&) = delete;
  CVTXtip_data& operator=(const CVTXtip_data&) = delete;

  // The type bits without the modified bit; with flag 0 the disk-or-shank bit is left
  // out on a tip of an A-B-C wrist.
  int get_tiptype(int flag) const {
    DWORD t = tiptype & ~static_cast<DWORD>(TIP_MODIFIED);
    if (flag == 0 && (t & TIP_WRIST_ABC)) t &= ~static_cast<DWORD>(TIP_DISK_OR_SHANK);
    return static_cast<int>(t);
  }
  void set_tiptype(DWORD value) {
    if (value == (tiptype & ~static_cast<DWORD>(TIP_MODIFIED))) return;
    tiptype = value | TIP_MODIFIED;
  }
  // Half the calibrated diameter, in program units.
  double ProbeRadius(int /*nofast*/) const { return meas_diam / 2.0; }
  void SetProbeRadius(double radius) {
    if (meas_diam == 2.0 * radius) return;
    meas_diam = 2.0 * radius;
    tiptype |= TIP_MODIFIED;
  }
  // 2, 3 or 4 from the arm bits (tested in that order), else 1.
  int GetTipArmNumber() const {
    if (tiptype & TIP_ARM2) return 2;
    if (tiptype & TIP_ARM3) return 3;
    if (tiptype & TIP_ARM4) return 4;
    return 1;
  }
  // Any arm other than 2, 3 and 4 clears the arm bits (arm 1).
  void AssignArm(int arm) {
    tiptype &= ~static_cast<DWORD>(TIP_ARM2 | TIP_ARM3 | TIP_ARM4);
    if (arm == 2) tiptype |= TIP_ARM2;
    else if (arm == 3) tiptype |= TIP_ARM3;
    else if (arm == 4) tiptype |= TIP_ARM4;
  }
  int is_modified() const { return (tiptype & TIP_MODIFIED) ? 1 : 0; }
  void clear_modified() { tiptype &= ~static_cast<DWORD>(TIP_MODIFIED); }
  CVTXpart_program* GetPartProgram() const { return m_program; }

  DWORD tiptype = 0;
  double meas_diam = 0.0;  // calibrated diameter, program units

 private:
  CVTXpart_program* m_program;  // not owned
};
