#pragma once
// The VIDENT command: a list of references to other commands of the program and one
// toggle; it computes nothing, its referenced commands are its predecessors.
#include <vector>

#include "core/command/command.h"

class CVTXv_ident : public CVTXcommand {
 public:
  CVTXv_ident(CVTXpart_program* program, CBitVector flags = CBitVector(), int toggle = 0, int count = 0,
              CVTXcommand* const* references = nullptr);
  int type() override { return 122; }
  CString TypeDescription() override;
  unsigned int GetImageNumber() override { return 0; }
  DWORD get_help_context() override { return 1073; }
  int is_ready() override { return 1; }
  int generates_motion() override { return 0; }
  LONG GetDTypeCount(D_TYPES::D_TYPE type) override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& value) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  void create_text(int mode) override;
  int predecessors(CList<CVTXcommand*, CVTXcommand*>& list) override;
  int use_pointer(CVTXcommand* c) override;
  void replace_ptr(CVTXcommand* oldCommand, CVTXcommand* newCommand, int code) override;
  void Serialize(CArchive& ar) override;

  int MinorToggle = 0;
  std::vector<CVTXcommand*> References;  // not owned; an entry may be null
  std::vector<int> LineBreaks;           // the reference list's line breaks of the last text
};
