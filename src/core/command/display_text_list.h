#pragma once
// A list of values of open length shown in a command's edit-window text after a label:
// each value an editable field, separators, a line break after every eighth value and
// one empty field at the end for a further value.
#include <vector>

#include "platform/afx/CObject.h"
#include "platform/afx/CString.h"

class CVTXcommand;

class Cdisplay_text_list_element : public CObject {
 public:
  enum Kind : int { TEXT_FIELD = 1, LINE_BREAK = 2, END_COMMAND = 3, NONE = 4 };
  CString text;
  BYTE colour = 0;
  BYTE fieldKind = 0;  // 0 plain text, 1 a command reference or the free entry field, 2 a number
  int kind = NONE;
  int fieldType = 0;
  int fieldIndex = 0;
};

class Cdisplay_text_list : public CObject {
 public:
  Cdisplay_text_list(int fieldType, int count, CVTXcommand* const* items, const CString& label, int firstIndex);
  Cdisplay_text_list(int fieldType, int count, const double* values, const CString& label, int firstIndex);

  // Writes the elements to the edit window of the active part program.
  void WriteText() const;
  // The index of the value shown at a place of the text (line from 0, field from 1), or -1.
  int FindValueAt(int line, int field) const;
  Cdisplay_text_list_element GetFirstElement();
  Cdisplay_text_list_element GetNextElement();
  int GetLastLine() const { return m_lastLine; }

 private:
  void Build();
  void Add(const CString& text, int fieldKind, int kind, int type, int index);

  std::vector<CVTXcommand*> m_items;  // elements not owned
  std::vector<double> m_values;
  bool m_numbers;
  CString m_label;
  int m_fieldType;
  int m_firstIndex;
  int m_count;
  std::vector<Cdisplay_text_list_element> m_elements;
  size_t m_cursor = 0;
  int m_lastLine = 0;
  // Per line: the value index of each field position (from 1).
  std::vector<std::vector<int>> m_positions;
};
