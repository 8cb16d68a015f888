#pragma once
// The small vision record of a program: whether vision is in use, pending vision
// changes, and the count of vision auto-feature support objects read with the program.
#include "platform/afx/CObject.h"
#include "platform/afx/WinTypes.h"

class CArchive;
class CVTXpart_program;

class CVisionTME : public CObject {
 public:
  explicit CVisionTME(CVTXpart_program* program) : Program(program) {}
  // Enabled on a vision machine with its hardware layer (none here: never active).
  int IsActive() const;
  int Begin();
  void AddPendingChanges(int bits) { PendingChanges |= bits; }
  int IsEnabledAndPending() const { return Enabled && PendingChanges ? 1 : 0; }
  UINT_PTR GetWord() const { return Word; }
  void SetWord(UINT_PTR word) { Word = word; }
  BYTE GetEnabled() const { return Enabled; }
  void SetEnabled(BYTE enabled) { Enabled = enabled; }
  // Its record in the program file (schemas 858 to 899 and from 953 on).
  void Serialize(CArchive& ar) override;

  BYTE Enabled = 0;
  BYTE SecondFlag = 1;
  UINT_PTR Word = 0;
  BYTE FlagByte = 0;
  int PendingChanges = 0;
  CVTXpart_program* Program;  // the owner
  int VisionSupportCount = 0;
};

// The colours of the sectors of a lamp; without illumination data one colour from the
// default intensity (percent of white). A negative lamp index gives none.
int ComputeLampSectorColors(int lampIndex, DWORD* colours, int capacity, int defaultIntensity);
