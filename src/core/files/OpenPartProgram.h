#pragma once
// Opening a part-program file: the one routine through which a program file becomes an
// open part program with its document, windows and machine binding, and re-reading the
// commands of an open program from a file.
//
// The document, the windows, the vision set-up and the machine's own files belong to
// later areas; they register with OpenProgramServices() at start-up. A program opened
// where those are absent (the program started without windows) is loaded and bound to
// its machine, and shown nowhere.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;
class CMachineInterfaceBase;

// Loads a program file. slot: in, the program to load into (intoExisting); out, the
// program opened; it gets back what it held on entry when loading fails. machineName:
// the machine of a new program (null or empty: the first free one, else the offline
// machine). 0 when opened, and when the operator declined to open a file that is open
// already; 1 when opening failed.
int OpenPartProgram(CVTXpart_program** slot, const CString& fileName, BOOL noDuplicateQuestion, BOOL programOnly,
                    BOOL keepCurrentCommands, BOOL intoExisting, const wchar_t* machineName,
                    BOOL applyUserSettings);
// Replaces the commands of an open program with those of a program file (the name
// without its "PRG"), leaving its document and windows alone. 1 when read.
int ReloadProgramCommands(CVTXpart_program* program, const CString& nameWithoutExtension);
// The document title of a program file: "PRG" after a name ending in ".", ".PRG" after
// a name without that ending (case ignored).
CString ProgramDocumentTitle(const CString& fileName);

struct COpenProgramServices {
  // The child frames of the active program record whether they are shown and active.
  // Empty: nothing is recorded. Provided by: the main frame.
  void (*RecordChildFrames)(CVTXpart_program* active) = nullptr;
  // The wait cursor while a program loads.
  // Empty: nothing is shown. Provided by: the main frame.
  void (*WaitCursor)(int on) = nullptr;
  // Removes every command's item from the program's summary tree.
  // Empty: nothing is done. Provided by: the edit window.
  void (*ClearSummaryTree)(CVTXpart_program* program) = nullptr;
  // The vision machine's hardware layer, illumination and magnification follow the
  // program: stage 0 before the file is read, 1 after it was read.
  // Empty: nothing is done. Provided by: the live image and vision.
  void (*PrepareVision)(CVTXpart_program* program, int stage) = nullptr;
  // A new, visible, empty document for a new program; 1 when made, 0 when it could not
  // be made (the open fails).
  // Empty: no document is made, and the program opens without one. Provided by: the part-program document.
  int (*CreateDocument)(CVTXpart_program* program) = nullptr;
  // Closes the document of a program that failed to load, without asking to save; the
  // document deletes the program and its windows. 1 when it took the program.
  // Empty: 0, and the opener deletes the program itself. Provided by: the part-program document.
  int (*CloseDocument)(CVTXpart_program* program) = nullptr;
  // 1 while the program's arm-1 machine (the active machine without one) is busy.
  // Empty: 0 (a machine that keeps no busy state). Provided by: the machine interface.
  int (*MachineBusy)(CVTXpart_program* program) = nullptr;
  // The graphics view is brought up to date in every kind.
  // Empty: nothing is drawn. Provided by: the graphics view.
  void (*UpdateGraphicsView)(CVTXpart_program* program) = nullptr;
  // The docked and framed edit windows with their summary trees, filled from the
  // program; 1 when the window the docked option chooses exists, 0 when it does not
  // (the open fails).
  // Empty: no edit window is made, and the program opens without one. Provided by: the edit window.
  int (*CreateEditWindows)(CVTXpart_program* program) = nullptr;
  // The main frame follows the new program: the CAD frame's second tab, toolbars,
  // combo boxes and bars.
  // Empty: nothing is shown. Provided by: the main frame.
  void (*ShowProgramBars)(CVTXpart_program* program) = nullptr;
  // An existing program's summary tree is filled (fillTree) and its edit-window text
  // rebuilt.
  // Empty: nothing is shown. Provided by: the edit window.
  void (*RefreshEditWindow)(CVTXpart_program* program, int fillTree) = nullptr;
  // The toolbar of the arms above 1, shown or hidden.
  // Empty: nothing is shown. Provided by: the main frame.
  void (*ShowArmToolbar)(CVTXpart_program* program, int show) = nullptr;
  // The machine's wrist reloads its error maps, and its CNC compensation.
  // Empty: nothing is reloaded. Provided by: the machine interface.
  void (*ReloadMachineMaps)(CVTXpart_program* program) = nullptr;
  // A timer of the program's graphics view, fired once at once.
  // Empty: no timer runs (no automatic saves). Provided by: the graphics view.
  void (*SetGraphicsTimer)(CVTXpart_program* program, UINT_PTR id, UINT milliseconds) = nullptr;
  // The named machine (the first free one when the name is empty), found or made for
  // the program.
  // Empty: null, and the program opens without a machine. Provided by: the machine interface.
  CMachineInterfaceBase* (*FindOrCreateMachine)(CVTXpart_program* program, const CString& name) = nullptr;
  // 1 when the machine is a numbered machine whose driver is loaded (the program runs
  // online).
  // Empty: 0 (offline). Provided by: the machine interface.
  int (*MachineHasDriver)(CMachineInterfaceBase* machine) = nullptr;
  // The automation clients hear that a program was opened.
  // Empty: nothing is told. Provided by: the automation objects.
  void (*FireOpenPartProgram)(CVTXpart_program* program) = nullptr;
};
COpenProgramServices& OpenProgramServices();
