#pragma once
// The start of a subroutine definition: its name and formal arguments (name, default
// expression, description). Reached in the normal flow it jumps over the body; a
// subroutine call runs a copy of the block with Caller set.
#include <vector>

#include "core/command/command.h"

class CVTXstart_subroutine : public CVTXcommand {
 public:
  explicit CVTXstart_subroutine(CVTXpart_program* program, CBitVector flags = CBitVector());
  int type() override { return 75; }
  CString TypeDescription() override;
  DWORD get_help_context() override { return 2079; }
  unsigned int GetImageNumber() override { return 187; }
  CString get_id(int, int) override { return Name; }
  void Serialize(CArchive& ar) override;
  int executeprivate(int a, int b) override;
  int command_branches() override { return 1; }
  void create_text(int mode) override;
  D_TYPES::D_TYPE2* get_data(D_TYPES::D_TYPE type, LONG index, CString& text, int& number) override;
  CVTXcommand* read_text(CString text, D_TYPES::D_TYPE type, LONG index) override;
  LONG GetDTypeCount(D_TYPES::D_TYPE type) override;
  int postin(int kind, CStringList* words, CStringList* second) override;
  void postout(int, PostOutFile*) override {}
  int can_insert_in_fet() override { return 0; }
  int can_insert_in_between() override { return 1; }
  void markprivate(int) override;
  // The subroutine dialog, when the window layer offers it.
  int create_dialog(CDialog*& dialog) override;
  CVTXcommand* read_dialog(CDialog* dialog, CVTXcommand**) override;

  void replace_ptr(CVTXcommand* oldCommand, CVTXcommand* newCommand, int) override;
  int ReplaceExpressionId(CString const& oldId, CString const& newId) override;
  int use_pointer(CVTXcommand* command) override;
  int is_flow_command() override { return 1; }
  int is_ready() override;
  int convert_field_line(LONG line, LONG& position, LONG& index, D_TYPES::D_TYPE& type, LONG&) override;
  int HasCmdPointers() override { return 1; }
  CRiruVar GetVarValue(CString const& name) override;
  int CreatesOrModifiesVar(CString const& name, int partial, CString& found, int& side, int& matched) override;
  DTypeInfoObjectList* InitializeDTypeInformation() override;
  int GetDTypeFormat(DTypeInfoFormat& format, D_TYPES::D_TYPE type, LONG) override;
  CString GetGroupDescription(unsigned int const& group, int index, int) override;

  // Field positions of an argument line: 1 the name, 3 the default, 5 the description;
  // argument indices count from 1.
  // The field's text and, when it parses, its value's display text at this command.
  void GetArgumentFieldText(int index, int position, CString& text, CString& value);
  // The default of argument `index` for position 3 (1); 0 and an empty text otherwise.
  int GetDefaultText(int index, int position, CString& text);
  void SetArgumentFieldText(int index, int position, const CString& text);
  // The argument names for the expression builder; null when there are none.
  std::vector<CString>* GetArgumentNames();
  // At the end of a call: the final values of the arguments go back into the caller's
  // argument values, which the caller then assigns to its own expressions.
  void PassBackArgumentValues();

  // Brings names and defaults to equal length (missing names become "S" + number) and
  // drops trailing arguments whose name and default are both empty; 0 when none remain.
  int NormalizeArguments();
  // Kind 4 of postin: the text after the keyword and name, "A = 1, B = (2,3)".
  void ReadArgumentText(const CString& text);

  CString Name;
  int ArgumentCount = 0;
  std::vector<CString> ArgumentNames;
  std::vector<CString> ArgumentDefaults;
  std::vector<CString> ArgumentDescriptions;
  CVTXcommand* Caller = nullptr;  // not owned: the call running a copy of this block

 private:
  // The first command of a called copy: assigns defaults, then the passed values.
  int ExecuteCalledCopy();
  void AssignDefaults(CVTXcommand* context);
  void AssignPassedValues(class CSubroutineCallBase* call, class CModalSettingsBase* list);
  std::vector<CString>* ArgumentList(int position);
};
