#pragma once
// Probe files that arm and tracker drivers make and switch to: the five standard
// probes of the FELLO arm, the Kalto arm probe named by the driver, the K-Wand of a
// laser tracker and its reflector; and the rule by which a new probe file name reaches
// the part program (insert a LOAD PROBE command, rename the active one, or, in the
// default program, only store the name).
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

#pragma pack(push, 1)
// One FELLO arm probe as the driver passes it (24 bytes).
struct ProbeInfo {
  BYTE extension;     // non-zero: the probe sits on the PROBE_LP2 extension
  BYTE padding[7];
  double length;      // mm to the ball centre from the start length above the arm body; becomes the stylus length
  double ballRadius;  // mm
};
#pragma pack(pop)
static_assert(sizeof(ProbeInfo) == 24, "driver record layout");

// One Kalto arm probe: kind 128 contour, 256 power probe, 1024 or 2048 Renishaw,
// 0 invalid, else chosen by the number (1 15 mm ball, 2 6 mm ball, 3 point, 4-9).
struct KaltoProbeInfo {
  int kind;
  int number;
};

void create_probe_files(CVTXpart_program* program, ProbeInfo* five);
void check_probe_file(CVTXpart_program* program, KaltoProbeInfo* probe);
// action: the name reaches the program; insert: a new LOAD PROBE command; rename: the
// active one takes the name.
void decide_probe_switch(CVTXpart_program* program, int* action, int* insert, int* rename, const CString& name);

int UserSwitchedToReflector(wchar_t** chosen);
int AddMorvikKWandDefinition(const wchar_t* first, int unused, double ballRadius, double stylusLength,
                             const wchar_t* second, int mount);
int UserSwitchedMorvikKWand(const wchar_t* first, int unused, double ballRadius, double stylusLength,
                            const wchar_t* second, int mount);

// ---- the texts the probe files are built from ----
CString FelloTipText(bool extension, double stylus, double ballRadius);
// The library component of a Kalto probe; empty when the kind selects none.
CString KaltoComponentName(int kind, int number);
// first "_" second "_M" mount "_Morvik", name parts without leading "0" and blanks.
CString KWandProbeName(const wchar_t* first, const wchar_t* second, int mount);
// adaptorOffset: minus the adaptor component's z (0 without an adaptor).
CString KWandTipText(double ballRadius, double stylusLength, double adaptorOffset);

// The probe folder builds and switches probes for these functions.
class CProbeFileBuilder {
 public:
  virtual ~CProbeFileBuilder() = default;
  // A new LOAD PROBE command for the name, made the active probe (marked or not);
  // loads its file when asked. Returns the number of tips it has.
  virtual int Begin(const CString& name, bool marked, bool load) = 0;
  // A component under `parent` (-1: the root); returns its handle, -1 on failure.
  virtual int AddComponent(const CString& name, const CString& text, int parent, int connection, DWORD flags) = 0;
  virtual double ComponentZ(int component) = 0;
  virtual void AddTip(int component) = 0;
  // Date and time stamp (and extra tip-type bits) on the first tip, then the file.
  virtual void StampAndSave(DWORD tipTypeBits) = 0;
  // Appends the LOAD PROBE and a SET ACTIVE TIP for its first tip; the tip becomes active.
  virtual void InsertIntoProgram() = 0;
  // Deletes the new command and makes the probe active before Begin active again.
  virtual void Discard() = 0;
  // The active probe takes the name, reloads its file and rewrites its text.
  virtual void RenameActive(const CString& name) = 0;
};

struct CProbeFileServices {
  // Empty: null. Provided by: the probe data.
  CProbeFileBuilder* (*Builder)(CVTXpart_program* program) = nullptr;
  // The component library: the description of a name, false when it has none.
  // Empty: false. Provided by: the probe utilities dialog.
  bool (*LibraryComponent)(const CString& name, CString* description) = nullptr;
  // Execute mode of the current modal settings (0: learning).
  // The active probe's file name; false without an active probe.
  // Empty: false. Provided by: the probe data.
  bool (*ActiveProbeName)(CVTXpart_program* program, CString* name) = nullptr;
  // Walking back from the current command stops at the active LOAD PROBE command.
  // Empty: false. Provided by: the probe data.
  bool (*ActiveLoadProbeReachedFromCurrent)(CVTXpart_program* program) = nullptr;
  // Every machine interface takes the probe file name.
  // Empty: nothing is done. Provided by: the machine interface.
  void (*SetMachinesProbeName)(const CString& name) = nullptr;
  // The probe-file selection dialog of the open probe toolbox; false when it is closed.
  // Empty: false. Provided by: the probe toolbox.
  bool (*ChooseProbeFile)(CVTXpart_program* program, CString* name) = nullptr;
  // Empty: nothing is done. Provided by: the part program.
  void (*SetUnitFactor)(CVTXpart_program* program, double factor, double* previous) = nullptr;
};
CProbeFileServices& ProbeFileServices();
