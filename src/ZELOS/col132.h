#pragma once
// 132-column output: one on/off setting printed as a line of the program. Making its
// text records it in the current execute list; running it only tells the operator.
#include "core/command/command.h"

class CVTXcol132 : public CVTXcommand {
 public:
  explicit CVTXcol132(CVTXpart_program* program, CBitVector flags = CBitVector(), int on = 0);
  ~CVTXcol132() override;
  void Serialize(CArchive& ar) override;
  int type() override { return 181; }
  int executeprivate(int, int) override;
  void create_text(int mode) override;
  int create_dialog(CDialog*&) override;
  DWORD get_help_context() override { return 345; }
  unsigned int GetImageNumber() override { return 246; }
  CString TypeDescription() override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG index) override;
  // A non-zero number turns it on, anything else off.
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  int can_insert_in_fet() override { return 0; }
  int can_insert_in_between() override { return 1; }
  void markprivate(int) override {}

  int m_on;

 private:
  void ShowMessage(UINT helpId);
};
