#pragma once
// Follow-ups of an edited alignment or workplane: the commands below carry the
// alignment's change down (one undo step), 2-D distances follow a changed workplane,
// and the alignment list is refilled from the program and saved alignment files.
#include <vector>

#include "platform/afx/CString.h"

class CTransform;
class CVTXcommand;
class CVTXpart_program;

void update_below_changed_alignment(CVTXpart_program* program, CVTXcommand* alignment, CVTXcommand* firstBelow,
                                    CTransform& oldCad, CTransform& oldPart, CTransform& newCad, CTransform& newPart,
                                    int noQuestion, int mode, int keepMachine);
void UpdateDimensionsFollowingWorkplane(CVTXpart_program* program, CVTXcommand* workplane);
void load_alignments(CVTXpart_program* program);
void load_external_alignments(CVTXpart_program* program);

// A 2-D distance with this reference axis (1 X, 2 Y, 3 Z) is affected by workplane wp.
bool WorkplaneAffectsAxis(int workplane, int axis);
// The list entry of a saved alignment file: the name up to its first "." upper-cased,
// ":", the description lower-cased.
CString ExternalAlignmentEntry(const CString& fileName, const CString& description);

struct CAlignmentServices {
  // The alignment list of the main window (and its mirror): cleared, then entries
  // added with their command (null for fixed entries and files).
  void (*ClearAlignmentList)() = nullptr;
  void (*AddAlignmentEntry)(const CString& text, CVTXcommand* command) = nullptr;
  // Folders searched for saved alignments, in order.
  std::vector<CString> (*AlignmentFolders)(CVTXpart_program* program) = nullptr;
  void (*RedrawAxes)(CVTXpart_program* program) = nullptr;
  void (*RedrawGraphics)(CVTXpart_program* program) = nullptr;
  void (*RebuildEditWindowText)(CVTXpart_program* program) = nullptr;
  void (*NotifyAlignmentDialog)(CVTXpart_program* program, CVTXcommand* alignment) = nullptr;
  // The workplane in force before the last workplane edit (-1 none), and its reset.
  int (*PreviousWorkplane)(CVTXpart_program* program) = nullptr;
  void (*ResetPreviousWorkplane)(CVTXpart_program* program) = nullptr;
  int (*NewWorkplane)(CVTXcommand* workplane) = nullptr;
  int (*ReferenceAxis)(CVTXcommand* dimension) = nullptr;
  void (*ResetSequence)(CVTXcommand* dimension) = nullptr;
  void (*RefreshText)(CVTXpart_program* program, CVTXcommand* from, CVTXcommand* to) = nullptr;
};
CAlignmentServices& AlignmentServices();
