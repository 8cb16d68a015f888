#pragma once
// A persistent reference to a command for reports: it names the command by UID and
// measure count (which execution), automation id and, for a command inside a
// subroutine, its position there together with a reference to the call that ran it.
#include <memory>

#include "platform/afx/WinTypes.h"

class CArchive;
class CVTXcommand;
class CVTXpart_program;

class CCommandReference {
 public:
  CCommandReference() = default;
  CCommandReference(const CCommandReference& other);
  CCommandReference& operator=(const CCommandReference& other);
  ~CCommandReference() = default;

  void SetFromCommand(CVTXcommand* command);
  void SetFromUID(ULONGLONG uid);
  void SetFromUIDAndCount(ULONGLONG uid, int measureCount);
  // The command meant, in the program (null: the active program); null when gone.
  CVTXcommand* Resolve(CVTXpart_program* program) const;
  ULONGLONG GetReferencedCommandUID() const;
  // 0 when both name the same command through the same calls, else non-zero.
  int Compare(const CCommandReference* other) const;
  // firstMarker: the marker of this reference is still to be read.
  void Serialize(CArchive& ar, bool firstMarker);

  ULONGLONG m_uid = 0;
  int m_measureCount = 0;
  int m_positionInSubroutine = -1;
  int m_measureCountInSubroutine = 0;
  UINT m_automationId = 0;
  std::unique_ptr<CCommandReference> m_call;  // the call of the subroutine (owned chain)

 private:
  void Clear();
  void TakeFrom(CVTXcommand* command);
};

// The command among a command and its previous instances that carries the measure
// count; else the first with a non-negative count; else the command itself.
CVTXcommand* FindInstanceByCount(CVTXcommand* command, int measureCount);
