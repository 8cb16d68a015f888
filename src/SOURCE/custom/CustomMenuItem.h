#pragma once
// The operator's own menu items: a macro to play, a Basic script to run or a program to
// start. Each carries a GUID by which keyboard bindings find it again.
#include "SOURCE/custom/XMenu.h"
#include "platform/afx/Guid.h"

class CVTXpart_program;

class CCustomMenuItem : public CXMenuItem {
 public:
  void Serialize(CArchive& ar) override;
  // Runs the item for the program; 1 when done.
  virtual int Run(CVTXpart_program* program);
  // The same item: equal texts (command text, file and the further texts).
  bool IsSameItem(const CCustomMenuItem& other) const;
  // Brings the file path to its normal form: absolute against the program folder, then
  // relative to it again.
  void NormaliseFilePath();
  // Takes over every setting of the other item: texts, icon, kind values, GUID and id.
  void CopySettings(const CCustomMenuItem& other);

  CString m_strCustom1;  // the file the item runs, relative to the program folder
  CString m_strCustom2, m_strCustom3;
  int m_nCustomValue = 0;
  GUID m_guid = GUID_NULL;
};

class CCustomMacroItem : public CCustomMenuItem {
 public:
  int Kind() const override { return 1; }
};
class CCustomScriptItem : public CCustomMenuItem {
 public:
  int Kind() const override { return 2; }
};
// An outside tool: its file (with any arguments after it) is started as a program of
// its own, with an argument vector and no shell.
class CCustomWizardItem : public CCustomMenuItem {
 public:
  int Kind() const override { return 3; }
  // 1 when the program started; else string 4971 is shown and the answer is 0.
  int Run(CVTXpart_program* program) override;
};
