#pragma once
// TOUCH SPEED: the speed at which the probe approaches the surface for a touch, in
// percent (at most 20) of the machine's top speed, or mm/s while the program's
// AbsoluteSpeeds option is on; from this command until the next TOUCH SPEED runs.
#include "core/command/command.h"

class CVTXtouch_speed : public CVTXcommand {
 public:
  explicit CVTXtouch_speed(CVTXpart_program* program, CBitVector flags = CBitVector(), float speed = 2.0f);
  void Serialize(CArchive& ar) override;
  int type() override { return 46; }
  int executeprivate(int, int) override;
  void create_text(int mode) override;
  DWORD get_help_context() override { return 711; }
  unsigned int GetImageNumber() override { return 241; }
  CString TypeDescription() override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  // Takes a number in (0, 20], or any number in absolute speeds; a number typed in the
  // RIRU notation is a fraction of the RIRU reference speed.
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int can_insert_in_fet() override { return 1; }

  float m_speed;
  int m_notation = 4;  // of the last text: 1 RIRU, 4 command notation; not stored
  // From the RIRU import settings when the command is made; not stored.
  BYTE m_percentOfTopSpeed = 0;        // RIRU percentages are of the top speed
  double m_maxMeasuringVelocity = -1;  // mm/s; -1 when not set

 private:
  void Apply();
  // The factor from a RIRU fraction to this command's percentage.
  double RiruPercentFactor() const;
};
