#pragma once
// MANRETRACT: the retract distance that applies while the machine is in manual mode.
// The execute list keeps it in millimetres.
#include "core/command/command.h"

class CVTXManRetract : public CVTXcommand {
 public:
  explicit CVTXManRetract(CVTXpart_program* program, CBitVector flags = CBitVector(), double distance = 0.0)
      : CVTXcommand(program, flags), m_distance(distance) {}
  void Serialize(CArchive& ar) override;
  int type() override { return 117; }
  // Step 0 in MANUAL mode queues the move to manual mode and stores the distance when
  // that request completes (step 2).
  int executeprivate(int step, int) override;
  void create_text(int mode) override;
  DWORD get_help_context() override { return 278; }
  unsigned int GetImageNumber() override { return 42; }
  CString TypeDescription() override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  // Text that is not a number stores 0.
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int can_insert_in_fet() override { return 1; }

  double m_distance;  // program units

 private:
  // Converts the distance to millimetres into the current execute list.
  void Store();
};
