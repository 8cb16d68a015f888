#pragma once
// The tree of a probe (or of a machine model): each component is one named part with
// its definition text, up to 32 connection slots at which children hang, optionally a
// joint between it and its parent and optionally tip geometry. `placement` is the
// component's frame in machine coordinates, recomputed top-down by get_transform.
//
// The tree owns downwards: a slot owns its child. Lengths held here are program units;
// definition texts and archives carry millimetres.
#include <memory>
#include <vector>

#include "geometry/core/Point3.h"
#include "geometry/core/Transform.h"
#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CArchive;
class CVTXpart_program;
class CVTXload_probes;
class CProbeComponent;

// Component flag bits.
enum : DWORD {
  COMP_AUTOJOINT = 0x1,
  COMP_TIP = 0x2,
  COMP_OPTICAL_PATH = 0x4,
  COMP_MANUALJOINT = 0x8,
  COMP_QC = 0x100,
  COMP_LINEARJOINT = 0x800000,
  COMP_MACHINE_MODEL = 0x1000000,
  COMP_TABLE = 0x4000000,
  COMP_FIXTURE = 0x10000000,
  COMP_CHANGER = 0x40000000,
  COMP_ANALOG = 0x80000000,
  COMP_ANY_JOINT = COMP_AUTOJOINT | COMP_MANUALJOINT | COMP_LINEARJOINT,
};

// One connection slot: where a child hangs, in the owning component's frame.
struct CProbeConnection {
  CPoint3 direction;  // becomes the child's Z axis
  CPoint3 position;   // program units
  CProbeComponent* child = nullptr;  // owned
};

// Where a component tree finds the probe in force and the machine's probe transform.
struct CProbeComponentServices {
  // The probe transform of the current arm's machine interface (placement of a probe root).
  // Empty: false. Provided by: the CAD model.
  bool (*ProbeTransform)(CVTXpart_program* program, CTransform* transform) = nullptr;
};
CProbeComponentServices& ProbeComponentServices();

class CProbeComponent : public CObject {
 public:
  // An empty component, filled by a reader.
  explicit CProbeComponent(CVTXpart_program* program);
  // Full construction: links the component below `parent` at `slot` (inserting it
  // above an occupant) or, without a parent, as the root of the probe in force, then
  // parses the definition (which may build the rest of a chain below it).
  CProbeComponent(CVTXpart_program* program, LPCWSTR name, LPCWSTR definition, CProbeComponent* parent, int slot,
                  double jointOffset, DWORD flags, DWORD flags2, double jointStep, double jointMin, double jointMax);
  // A deep copy of `source` and its subtree as a new root.
  CProbeComponent(CVTXpart_program* program, const CProbeComponent& source);
  ~CProbeComponent() override;
  CProbeComponent(const CProbeComponent&) = delete;
  CProbeComponent& operator=(const CProbeComponent&) = delete;

  // Hangs a child at a slot below connection_count (the occupant is left alone).
  void add_component(int slot, CProbeComponent* child, int recompute);

  // ---- searches (depth first, pre-order) ----
  CProbeComponent* get_tip(int number);
  // The n-th joint (from 1) among joints whose step is 0 or more; null when none.
  CProbeComponent* get_joint(int n);
  // The first rotary table; `joints` is raised by each joint met up to it.
  CProbeComponent* get_table(int& joints);
  CProbeComponent* get_named_component(const CString& text);
  void get_number_of_tips(int& n) const;
  int FindSubComponent(const CProbeComponent* c) const;

  // ---- joints ----
  // Sets joint n + 1 (n from 0): a rotary joint takes degrees and stores radians; a
  // linear joint takes program units and is held within its travel. Returns the value
  // used; without such a joint the input. Placements are not recomputed.
  double set_joint(int n, double value);
  void set_hotspot(int slot, double a, double b);
  // Recomputes the placement of this component and its subtree.
  void get_transform();
  int IsJoint() const { return (flags & COMP_ANY_JOINT) ? 1 : 0; }

  // ---- definition text ----
  // Splits the definition at its first joint row, parses this component's rows and
  // builds the next component of the chain.
  void get_joints();
  void get_connections(int toParent);
  void set_description(LPCWSTR definition);

  // ---- archive form ----
  using CObject::Serialize;
  void Serialize(CArchive& ar, long schema);

  CVTXpart_program* program;  // not owned
  DWORD flags = 0;
  DWORD flags2 = 0;
  CProbeComponent* parent = nullptr;  // back pointer
  int parent_slot = 0;
  double joint_offset = 0.0;  // radians (rotary) or millimetres (linear)
  double joint_step = 0.0;    // degrees; negative: not counted by get_joint
  double joint_min = 0.0;     // degrees or millimetres
  double joint_max = 0.0;
  double joint_value = 0.0;   // radians (rotary) or program units (linear)
  CString name;
  CString definition;  // lower-cased
  int connection_count = 0;
  CProbeConnection connections[32];
  double hotspot_values[8] = {};
  int tip_number = -1;
  DWORD tip_type = 0;
  CPoint3 tip_point;
  CPoint3 tip_vector = CPoint3(0, 0, 1);
  double tip_diameter = 0.0;
  double tip_thickness = 0.0;
  int optics_type = 0;
  double aux_lens_mag = 0.0;
  std::vector<double> fov_steps;  // program units
  std::vector<double> na_steps;
  CTransform placement;
  std::unique_ptr<CTransform> sensor_to_probe;
  double cd_tolerance = 0.0;
  double cd_tip_tolerance = 0.0;
  int machine_arm = 0;  // arm of a machine model; 0 for probe parts
  DWORD fixture_kind = 0;
  int model_slot = 30;
  int changer_model = 0;
  int changer_part = 0;

 private:
  CProbeComponent* FindJoint(int& counter);
  void CopyFrom(const CProbeComponent& source);
  void ReadTipRows(double u);
  double Units() const;
};

// The LOAD PROBE command in force for a program (the current settings' active probe),
// or null.
CVTXload_probes* CurrentProbeCommand(CVTXpart_program* program);
