#pragma once
// One probe tip: a stylus ball, a disk, a shank or an optic at one wrist position, or
// one orientation of a vision or laser sensor. A probe (its LOAD PROBE command) owns
// the chain of its tips through their next/prev links; the active tip of each arm
// points into that chain.
//
// All lengths are in the units of the owning part program; angles in degrees. The
// small inline part here is what the fits and the part program read; construction
// hands the new tip to the probe folder (TipDataHooks) so that it joins the chain of
// the probe in force, and destruction lets it unlink the tip again.
#include <set>
#include <vector>

#include "geometry/core/Point3.h"
#include "geometry/core/Transform.h"
#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CArchive;
class CVTXcommand;
class CVTXpart_program;
class CVTXtip_data;
class CProbeComponent;

// Bits of the tip type.
enum : DWORD {
  TIP_DISK = 0x1,
  TIP_SHANK = 0x2,
  TIP_OPTIC = 0x4,
  TIP_GENERATED = 0x8,       // a probe file written for a tracker reflector
  TIP_ANALOG = 0x10,
  TIP_LINE_SENSOR = 0x20,    // fixed probe; the fits treat a tip with this bit as a laser line sensor
  TIP_DISK_OR_SHANK = 0x100, // wrist tip with wrist calibration; dropped by get_tiptype(0) with TIP_WRIST_ABC
  TIP_WRIST = 0x100,
  TIP_MODIFIED = 0x400,      // set by every setter that changes data
  TIP_VIDEO = 0x800,
  TIP_WRIST_ABC = 0x1000,    // three-axis wrist: the id carries the C angle
  TIP_VISION = 0x10000,
  TIP_LASER4 = 0x20000,
  TIP_LASER2 = 0x1000000,
  TIP_LASER3 = 0x2000000,
  TIP_LASER1 = 0x4000000,
  // The arm a tip belongs to; none of them means arm 1.
  TIP_ARM2 = 0x200,
  TIP_ARM3 = 0x400000,
  TIP_ARM4 = 0x800000,
};

// The general integer that marks a pin-nest distance in the general doubles.
constexpr int PIN_NEST_MARKER = 0x1000002;

// What the probe folder does when a tip is made or destroyed: a new tip takes its arm
// and joins the chain of the probe in force; a destroyed one leaves it and every
// pointer to it is cleared. Without the probe folder nothing happens.
struct CTipDataHooks {
  // Empty: nothing is done. Provided by: the probe data.
  void (*Constructed)(CVTXtip_data* tip) = nullptr;
  // Empty: nothing is done. Provided by: the probe data.
  void (*Destroyed)(CVTXtip_data* tip) = nullptr;
};
inline CTipDataHooks& TipDataHooks() {
  static CTipDataHooks hooks;
  return hooks;
}

class CVTXtip_data : public CObject {
 public:
  explicit CVTXtip_data(CVTXpart_program* program) : m_program(program) {
    if (auto fn = TipDataHooks().Constructed) fn(this);
  }
  ~CVTXtip_data() override {
    if (auto fn = TipDataHooks().Destroyed) fn(this);
  }
  CVTXtip_data(const CVTXtip_data&) = delete;
  CVTXtip_data& operator=(const CVTXtip_data&) = delete;

  // ---- identity and type ----
  int get_tip() const { return tip; }
  int set_tip(int number) {
    if (number != tip) {
      tip = number;
      mark_modified();
    }
    return number;
  }
  // With flag 1 and a user-defined name set, the name; else the id.
  CString get_id(int flag) const { return (flag == 1 && !UserDefinedName.IsEmpty()) ? UserDefinedName : id; }
  // A null text empties the id; longer texts are cut to 29 characters.
  void set_id(LPCWSTR text);
  // "TIP%d" without a wrist head, else "T%dA%sB%s" or "T%dA%sB%sC%s" with the angles
  // to one decimal place. Does not mark modified.
  void BuildTipId();
  CString GetUserDefinedName() const { return UserDefinedName; }
  void SetUserDefinedName(const CString& name) {
    if (name == UserDefinedName) return;
    UserDefinedName = name;
    mark_modified();
  }
  // "name (id)" with a user-defined name, else the id.
  CString get_CombinationIDString() const { return UserDefinedName.IsEmpty() ? id : UserDefinedName + L" (" + id + L")"; }

  // The type bits without the modified bit; with flag 0 the wrist bit is left out on a
  // tip of an A-B-C wrist.
  int get_tiptype(int flag) const {
    DWORD t = tiptype & ~static_cast<DWORD>(TIP_MODIFIED);
    if (flag == 0 && (t & TIP_WRIST_ABC)) t &= ~static_cast<DWORD>(TIP_DISK_OR_SHANK);
    return static_cast<int>(t);
  }
  void set_tiptype(DWORD value) {
    if (value == (tiptype & ~static_cast<DWORD>(TIP_MODIFIED))) return;
    tiptype = value | TIP_MODIFIED;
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
  void mark_modified() { tiptype |= TIP_MODIFIED; }
  // The laser-sensor kind 1 to 4, 0 for every other tip.
  int IsNCSensor() const {
    if (tiptype & TIP_LASER1) return 1;
    if (tiptype & TIP_LASER2) return 2;
    if (tiptype & TIP_LASER3) return 3;
    if (tiptype & TIP_LASER4) return 4;
    return 0;
  }
  int IsVisionSensor() const { return (tiptype & TIP_VISION) ? 1 : 0; }
  // 1 when the tip holds a calibration: its date and time are real dates (not a
  // marker, not empty); laser sensors of kinds 1 to 3 also need their parameters.
  int is_calibrated() const;

  // ---- wrist angles (degrees) ----
  double get_ph9a() const { return ph9a; }
  double get_ph9b() const { return ph9b; }
  double get_ph9c() const { return ph9c; }
  void set_ph9a(double v) { SetDouble(ph9a, v); }
  void set_ph9b(double v) { SetDouble(ph9b, v); }
  void set_ph9c(double v) { SetDouble(ph9c, v); }
  CPoint3 get_ph9angles() const { return CPoint3(ph9a, ph9b, ph9c); }

  // ---- offsets and vectors ----
  // Copies into the tip's ring of ten results; a reference stays valid for nine more
  // such calls on the same tip.
  CPoint3& get_xyz() { return Ring(xyz); }
  void set_xyz(const CPoint3& p) { SetPoint(xyz, p, true); }
  CPoint3& get_ijk(int /*flag*/) { return Ring(ijk); }
  void set_ijk(const CPoint3& p, int mark) { SetPoint(ijk, p, mark != 0); }
  CPoint3& get_meas_xyz(int /*mirror*/, int /*nofast*/) { return Ring(meas_xyz); }
  void set_meas_xyz(const CPoint3& p, int mark) { SetPoint(meas_xyz, p, mark != 0); }
  CPoint3& get_wrist_offset() { return wrist_offset; }
  CPoint3& get_wrist_ijk() { return wrist_ijk; }
  void set_wrist_offset(const CPoint3& p) { SetPoint(wrist_offset, p, true); }
  void set_wrist_ijk(const CPoint3& p) { SetPoint(wrist_ijk, p, true); }

  // ---- diameters (program units) ----
  double get_diam() const { return diam; }
  void set_diam(double v) { SetDouble(diam, v); }
  double get_thick() const { return thick; }
  void set_thick(double v) { SetDouble(thick, v); }
  double get_meas_diam(int /*nofast*/) const { return meas_diam; }
  void set_meas_diam(double v) {
    if (Differs(meas_diam, v)) {
      meas_diam = meas_diam_fast = v;
      mark_modified();
    }
  }
  // Half the calibrated diameter, in program units.
  double ProbeRadius(int /*nofast*/) const { return meas_diam / 2.0; }
  void SetProbeRadius(double radius) {
    if (meas_diam == 2.0 * radius && meas_diam_fast == 2.0 * radius) return;
    meas_diam = meas_diam_fast = 2.0 * radius;
    tiptype |= TIP_MODIFIED;
  }

  // ---- calibration date and time ----
  const CString& get_date() const { return date; }
  const CString& get_time() const { return time; }
  void set_date(const CString& text) {
    if (text == date) return;
    date = text;
    mark_modified();
  }
  void set_time(const CString& text) {
    if (text == time) return;
    time = text;
    mark_modified();
  }

  // ---- pin nest ----
  int ContainsPinNest() const {
    return general_ints.size() == 1 && general_doubles.size() == 1 && general_ints[0] == PIN_NEST_MARKER;
  }
  // Reads "pincompdist" from the component's definition (millimetres) into the
  // general parameters; without the keyword a pin-nest distance is removed.
  void set_pincompdist_from_component(CProbeComponent* component);

  // ---- commands that point at the tip ----
  void AddReferencingCommand(CVTXcommand* command);
  void RemoveReferencingCommand(CVTXcommand* command);

  // ---- archive form (probe file and part program) ----
  // Lengths travel in millimetres; `schema` decides which fields are present.
  using CObject::Serialize;
  void Serialize(CArchive& ar, int schema);

  CVTXpart_program* GetPartProgram() const { return m_program; }
  CVTXtip_data* GetNext() const { return next; }
  CVTXtip_data* GetPrev() const { return prev; }

  // ---- fields, in the order the driver library knows them ----
  CString id;        // at most 29 characters
  int tip = 0;       // number, unique within the probe
  DWORD tiptype = 0;
  double ph9a = 0.0, ph9b = 0.0, ph9c = 0.0;
  CPoint3 xyz;                      // nominal tip offset
  CPoint3 ijk = CPoint3(0, 0, 1);   // probe vector
  double diam = 0.0;
  double thick = 0.0;
  int optics_type = 0;
  double aux_lens_mag = 0.0;
  CPoint3 meas_xyz;
  CPoint3 meas_xyz_fast;
  CPoint3 wrist_offset;                  // tip offset in the last wrist joint's frame at zero angles
  CPoint3 wrist_ijk = CPoint3(0, 0, 1);  // probe vector in that frame
  double meas_diam = 0.0;  // calibrated diameter, program units
  double meas_diam_fast = 0.0;
  double meas_thick = 0.0;
  CTransform tip_deflection = ZeroTransform();
  CTransform fastprobe_tip_deflection = ZeroTransform();
  CString date;  // calibration date, or a marker text
  CString time;
  double tip_prbrdv = 0.0;
  double tip_prbrdv_fast = 0.0;
  CTransform sensor_frame;  // identity
  CString optics_label;
  double sd = 0.0;
  CString UserDefinedName;
  std::vector<int> general_ints;
  std::vector<double> general_doubles;
  double camera_rotation = 0.0;
  CString WristCalibrationParent;
  CString WristCalibrationChild;
  std::set<ULONGLONG> referencing_commands;  // unique ids of the commands that point here
  CTransform VisionWristTransform;           // identity
  BYTE omit_on_save = 0;
  CVTXtip_data* next = nullptr;  // links of the owning probe's chain
  CVTXtip_data* prev = nullptr;

 private:
  static CTransform ZeroTransform() {
    CTransform t;
    const double zero[12] = {};
    t.SetRecord(zero);
    return t;
  }
  static bool Differs(double a, double b) { return a - b > 1e-8 || b - a > 1e-8; }
  void SetDouble(double& field, double v) {
    if (!Differs(field, v)) return;
    field = v;
    mark_modified();
  }
  void SetPoint(CPoint3& field, const CPoint3& p, bool mark) {
    const double dx = field.x - p.x, dy = field.y - p.y, dz = field.z - p.z;
    if (dx * dx + dy * dy + dz * dz <= 1e-16) return;
    field = p;
    if (mark) mark_modified();
  }
  CPoint3& Ring(const CPoint3& value) {
    m_ringIndex = (m_ringIndex + 1) % 10;
    m_ring[m_ringIndex] = value;
    return m_ring[m_ringIndex];
  }

  CVTXpart_program* m_program;  // not owned
  int m_ringIndex = 0;
  CPoint3 m_ring[10];
};
