#pragma once
// MOVE SPEED: the positioning speed of every move that is neither a touch nor a scan,
// in percent of the machine's top speed (mm/s while the program's AbsoluteSpeeds
// option is on), from this command until the next MOVE SPEED runs.
#include "core/command/command.h"

class CVTXmove_speed : public CVTXcommand {
 public:
  explicit CVTXmove_speed(CVTXpart_program* program, CBitVector flags = CBitVector(), float speed = 20.0f)
      : CVTXcommand(program, flags), m_speed(speed) {}
  void Serialize(CArchive& ar) override;
  int type() override { return 45; }
  int executeprivate(int, int) override;
  void create_text(int mode) override;
  DWORD get_help_context() override { return 710; }
  unsigned int GetImageNumber() override { return 46; }
  CString TypeDescription() override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  // Takes a number in (0, 100], or any number in absolute speeds; a number typed in the
  // RIRU notation is a fraction of the top speed.
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int can_insert_in_fet() override { return 1; }

  float m_speed;
  int m_notation = 4;  // of the last text: 1 RIRU, 4 command notation; not stored

 private:
  void Apply();
};
