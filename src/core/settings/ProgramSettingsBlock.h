#pragma once
// The settings block at the end of a part-program file: tagged records (a 32-bit tag,
// then its fields) written in ascending tag order and read in any order until the end
// of the stream. Which tags are written, and some layouts, follow the file's schema.
#include <memory>
#include <vector>

#include "platform/afx/WinTypes.h"

class CArchive;
class CObject;
class CTransform;
class CVTXpart_program;
struct CTempCompEntry;

// Writes the block when the archive stores, else reads it. Archive exceptions pass
// through: the end of the stream is the block's normal end; an unknown tag, or a count
// the program cannot hold, raises the bad-schema cause.
void SerializeProgramSettings(CArchive& ar, CVTXpart_program* program);

// The tags the writer emits for a file of schema s, in order.
std::vector<int> ProgramSettingsTags(int s);

// The graphics view's print option as the application keeps it (tag 26).
extern int global_print_option_copy;

// A GUID as its own 16 bytes in memory order (first field, two 16-bit fields, eight
// bytes). A stream that ends inside it raises the end-of-file cause.
void SerializeGUID(CArchive& ar, GUID& value);

// What the block reaches in other parts of the program; each registers at start-up.
// A missing entry means the part is absent.
struct CSettingsBlockServices {
  // Empty: nothing is done. Provided by: the CAD model.
  void (*CADSetRounding)(int on, int digits) = nullptr;
  // The graphics view's print option, automatic positioning and pierce-on-rotate.
  // Empty: 0. Provided by: the graphics view.
  int (*GetPrintOption)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the graphics view.
  void (*SetPrintOption)(CVTXpart_program* program, int option) = nullptr;
  // Empty: 0. Provided by: the graphics view.
  DWORD (*GetAutoPosition)(CVTXpart_program* program) = nullptr;
  // Empty: nothing is done. Provided by: the graphics view.
  void (*SetAutoPosition)(CVTXpart_program* program, DWORD value) = nullptr;
  // Empty: nothing is done. Provided by: the CAD model.
  void (*SetPierceCadOn3DRotate)(CVTXpart_program* program, int on) = nullptr;
  // The edit window's own print selection, when it has one and a print target.
  // Empty: false. Provided by: the edit window.
  bool (*EditWindowPrintSelection)(CVTXpart_program* program, DWORD* word) = nullptr;
  // The quick-start bar takes the selected distance preset.
  // Empty: nothing is done. Provided by: the main frame.
  void (*ApplyDistancePreset)(CVTXpart_program* program) = nullptr;
  // Another instance of the program was running at start-up.
  // Arm 1 or 2's temperature-compensation table (arm 2 falls back to arm 1); false
  // when the program has no machine. Reading applies only the part's entry (3).
  // Empty: false. Provided by: the compensation.
  bool (*GetTempCompTable)(CVTXpart_program* program, int arm, CTempCompEntry* four) = nullptr;
  // Empty: nothing is done. Provided by: the compensation.
  void (*SetTempCompPartEntry)(CVTXpart_program* program, int arm, const CTempCompEntry& entry) = nullptr;
  // The open execution window's normal position and show state.
  // Empty: false. Provided by: the execution window.
  bool (*FetchExecutionWindowPlacement)(CVTXpart_program* program, int placement[5]) = nullptr;
  // The program's arm switch (arm 1 never changes; 2 to 4 need multiple-arm operation).
  // Empty: nothing is done. Provided by: the moves and arm relay.
  void (*SwitchArm)(CVTXpart_program* program, int arm) = nullptr;
  // Writes one fixture component in its own archive form at the schema, or reads one
  // into a new component of the program. Empty: no component can be written or read;
  // a program or file holding fixtures is refused. Provided by: the fixtures.
  void (*SerializeFixtureComponent)(CVTXpart_program* program, CArchive& ar, int schema,
                                    std::unique_ptr<CObject>& component) = nullptr;
  // Draws the fixtures just read into display lists of the graphics view, with their
  // placements and fixed flags and the linked flag. Empty: nothing is drawn (no
  // graphics view). Provided by: the graphics view.
  void (*ShowFixtures)(CVTXpart_program* program) = nullptr;
  // Applies the fixture transform to the graphics view's display lists.
  // Empty: nothing is done. Provided by: the fixtures.
  void (*ApplyFixtureTransform)(CVTXpart_program* program, const CTransform& fixture, const CTransform& placement) =
      nullptr;
  // Open programs with the same GUID and file re-bind their external references.
  // Empty: nothing is done. Provided by: the flow commands.
  void (*RebindExternalReferences)(CVTXpart_program* program) = nullptr;
};

CSettingsBlockServices& SettingsBlockServices();
