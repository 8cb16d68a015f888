#pragma once
// A command that holds an embedded object (a document, picture or sheet of another
// program) in the part program. The edit window shows its picture; executing or
// opening it hands a copy of its file to the desktop's opener, only after the operator
// agrees.
#include <memory>

#include "core/command/command.h"

class CContainerItem;

class CVTXole_container : public CVTXcommand {
 public:
  explicit CVTXole_container(CVTXpart_program* program, CBitVector flags = CBitVector());
  ~CVTXole_container() override;

  int type() override { return 725; }
  void Serialize(CArchive& ar) override;
  int executeprivate(int step, int arm) override;
  void create_text(int mode) override;
  int create_dialog(CDialog*& dialog) override;
  CVTXcommand* read_dialog(CDialog*, CVTXcommand**) override { return nullptr; }
  void postout(int, PostOutFile*) override {}
  int postin(int, CStringList*, CStringList*) override { return 0; }
  DWORD get_help_context() override { return 2361; }
  unsigned int GetImageNumber() override { return 267; }
  CString TypeDescription() override;
  // Unmarked, marked, marked and printed, printed, and round again.
  void markprivate(int) override;
  int can_be_unmarked() override { return 1; }
  int should_print() override { return PrintFlag; }

  // Asks the operator, then opens a copy of the object with the desktop's program; true
  // when it was handed over.
  bool OpenItem();
  void CloseItem() { OpenFlag = 0; }
  RECT GetItemRect() const;
  // The command takes the item (and the item knows its command).
  void SetItem(std::unique_ptr<CContainerItem> item);
  CContainerItem* GetItem() const { return m_item.get(); }

  int OpenFlag = 0;      // handed to the desktop's program since the last close
  int SelectedFlag = 0;  // the edit window's selected object
  int PrintFlag = 0;     // printed and reported

 private:
  std::unique_ptr<CContainerItem> m_item;
};

// Opens a file with the desktop's program; true when started. Tests replace it.
using ObjectOpener = bool (*)(const CString& path);
ObjectOpener& ContainerObjectOpener();
