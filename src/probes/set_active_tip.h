#pragma once
// SET ACTIVE TIP (type 60): makes one tip of the loaded probe the arm's active tip.
// The command keeps the tip's name even when no tip of that name exists, and the
// tip's frame (its Z axis the shank vector) in part or machine coordinates.
#include "core/command/command.h"
#include "geometry/core/Transform.h"
#include "platform/afx/CString.h"

class CVTXtip_data;

class CVTXset_active_tip : public CVTXcommand {
 public:
  // The tip (may be null) is pointed at and its name kept.
  explicit CVTXset_active_tip(CVTXpart_program* program, CBitVector flags = CBitVector(),
                              CVTXtip_data* tip = nullptr);
  // The tip of that name in the probe loaded before the command on a common arm.
  CVTXset_active_tip(CVTXpart_program* program, CBitVector flags, LPCWSTR name, int arm);
  ~CVTXset_active_tip() override;

  int type() override { return 60; }
  DWORD get_help_context() override { return 1021; }
  unsigned int GetImageNumber() override { return 243; }
  CString TypeDescription() override;
  int changes_tip() override { return 1; }
  int has_part_coords() override { return 1; }
  int can_insert_in_fet() override { return 1; }
  int generates_motion() override { return 1; }
  int CommandHandlesUndo() override { return 1; }
  void markprivate(int) override;
  CString get_id(int, int) override { return tip_id; }
  void set_id(CString id) override { tip_id = id; }
  void Serialize(CArchive& ar) override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  // The tip name, the shank vector I, J, K and the angle.
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  // The tip keyword, the tip's name, the shank vector and the angle about it; RIRU
  // mode: the sensor selection. Records an undo step when name, frame or angle
  // changed since the text was last made.
  void create_text(int mode) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;

  // Points the command at another tip; with `registerWithTip` the command leaves the
  // old tip's list of users and joins the new one's. Nothing while the program loads.
  void SetTip(CVTXtip_data* tip, int registerWithTip);
  CVTXtip_data* GetTip() const { return tip; }
  // The wrist joints of the probe model go to the tip's angles; tip_frame follows.
  void PositionProbeForTip();

  // The angle of tip_frame's X axis about the shank vector, in degrees.
  double ComputeAngle() const;

  // The state when the text was last made, for the undo record of a change.
  struct Snapshot {
    CString tipId;
    CTransform frame;
    double angle = 0.0;
  };
  const Snapshot* GetSnapshot() const { return m_hasSnapshot ? &m_snapshot : nullptr; }

  CVTXtip_data* tip = nullptr;  // not owned: a tip of the loaded probe
  CTransform tip_frame;
  double angle = 0.0;  // degrees; rebuilt from tip_frame, not stored
  CString tip_id;
  BYTE wrist_move_pending = 0;

 private:
  Snapshot m_snapshot;
  bool m_hasSnapshot = false;
};
