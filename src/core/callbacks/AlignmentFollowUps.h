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
  // Empty: nothing is done. Provided by: the main frame.
  void (*ClearAlignmentList)() = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*AddAlignmentEntry)(const CString& text, CVTXcommand* command) = nullptr;
  // Folders searched for saved alignments, in order.
  // Empty: an empty text. Provided by: the settings store.
  std::vector<CString> (*AlignmentFolders)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the graphics view.
  void (*RedrawAxes)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the graphics view.
  void (*RedrawGraphics)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the alignment dialog.
  void (*NotifyAlignmentDialog)(CVTXpart_program* program, CVTXcommand* alignment) = nullptr;
  // The workplane in force before the last workplane edit (-1 none), and its reset.
  // Empty: 0. Provided by: the main frame.
  int (*PreviousWorkplane)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*ResetPreviousWorkplane)(CVTXpart_program* program) = nullptr;
  // Empty: 0. Provided by: the main frame.
  int (*NewWorkplane)(CVTXcommand* workplane) = nullptr;
  // Empty: 0. Provided by: the main frame.
  int (*ReferenceAxis)(CVTXcommand* dimension) = nullptr;
  // Empty: nothing is done. Provided by: the main frame.
  void (*ResetSequence)(CVTXcommand* dimension) = nullptr;
};
CAlignmentServices& AlignmentServices();
