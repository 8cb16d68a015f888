#pragma once
// A named set of probe tips with its qualification options, kept by a LOAD PROBE
// command and stored in its probe file. Slots 1 to 34 hold the options in their fixed
// order; slots 2, 3, 8, 11, 15, 16, 24, 25, 31 and 32 are integers, the others texts.
// Lengths (slots 6 and 9) are program units in memory and millimetres in the file.
#include <vector>

#include "platform/afx/CString.h"

class CArchive;
class CVTXpart_program;
class CVTXtip_data;

class CVTXNamedSetProbe {
 public:
  explicit CVTXNamedSetProbe(CVTXpart_program* program) : m_program(program) {}

  static bool IsIntegerSlot(int slot);
  CString GetText(int slot) const { return slot >= 1 && slot <= 34 ? m_text[slot] : CString(); }
  int GetInt(int slot) const { return slot >= 1 && slot <= 34 ? m_int[slot] : 0; }
  void SetText(int slot, const CString& value) {
    if (slot >= 1 && slot <= 34) m_text[slot] = value;
  }
  void SetInt(int slot, int value) {
    if (slot >= 1 && slot <= 34) m_int[slot] = value;
  }
  CString GetName() const { return m_text[1]; }

  // Appends a tip id unless empty or present (exact comparison).
  void AddTip(const CString& id);
  bool HasTip(const CString& id) const;
  int GetTipCount() const { return static_cast<int>(m_tips.size()); }
  CString GetTipName(int index) const;
  // Drops the ids no tip of the chain has (the all-tips entry stays); an emptied set
  // holds the all-tips entry.
  void RemoveMissingTips(CVTXtip_data* first);

  // The set's record in a probe file of schema `schema`.
  void SerializeSet(CArchive& ar, int schema);

 private:
  CVTXpart_program* m_program;  // not owned
  CString m_text[35];
  int m_int[35] = {};
  std::vector<CString> m_tips;
};

// The entry that stands for all tips of a probe.
CString AllTipsName();
