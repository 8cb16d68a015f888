#pragma once
// RECALL ALIGNMENT (type 10): makes an alignment current again. An internal recall
// names another alignment command of the program; an external one (flag EXTERNAL)
// names an alignment kept in an alignment file, by its name and the file reference
// "<file base name>:<alignment name>". The recall is itself an alignment: commands
// after it map their points through the two transforms it holds.
//
// Transform kinds of get_alignment / set_alignment: 0 machine-to-part, 2 CAD-to-part;
// get_alignment kind 1 is the machine-to-CAD transform derived from both.
#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "geometry/core/Transform.h"
#include "platform/afx/CString.h"

class CVTXrecall_align : public CVTXcommand {
 public:
  enum { kType = 10 };

  explicit CVTXrecall_align(CVTXpart_program* program);
  // External (EXTERNAL among the flags): the alignment's name and the file reference
  // (null texts leave them empty); nothing is read yet. Internal: the alignment whose
  // id is `fileOrId`, searched over the whole program; its transforms are copied.
  CVTXrecall_align(CVTXpart_program* program, CBitVector flags, const wchar_t* name, const wchar_t* fileOrId, int unused);
  ~CVTXrecall_align() override;

  void Serialize(CArchive& ar) override;
  int type() override { return kType; }
  DWORD get_help_context() override { return 1639; }
  unsigned int GetImageNumber() override { return 175; }
  CString TypeDescription() override;

  int is_alignment() override { return 1; }
  int is_pointed_to() override { return 1; }
  int HasCmdPointers() override { return 1; }
  // With `refresh` an internal recall first copies the recalled alignment's transforms.
  CTransform get_alignment(int kind, int refresh) override;
  // An internal recall with `propagate` hands the change to the recalled alignment too.
  int set_alignment(int kind, CTransform& t, int propagate) override;
  // External: the file reference; internal: an empty text.
  CString get_id(int unused, int withIndex) override;

  void replace_ptr(CVTXcommand* oldPtr, CVTXcommand* newPtr, int which) override;
  int use_pointer(CVTXcommand* command) override;
  int predecessors(CList<CVTXcommand*, CVTXcommand*>& list) override;
  void GetDependentCommands(CArray<CVTXcommand*, CVTXcommand*>& list) override;

  bool IsExternal() { return bit(EXTERNAL) != 0; }

  CTransform cad_to_part;
  CTransform machine_to_part;
  CString spare_id;
  CString alignment_name;                     // external: the alignment's name in the file
  CVTXcommand* recalled_alignment = nullptr;  // internal: the alignment recalled (not owned)
  CString recalled_label;                     // an id given by a RIRU import, resolved when run
  CString file_name;                          // external: "<file base name>:<alignment name>"
  CTransform pending_cad_adjustment;
  int32_t units = 0;                          // of the file last read: 0 inches, 1 millimetres
  int32_t adjustment_pending = 0;

 private:
  void CopyRecalledTransforms();
};
