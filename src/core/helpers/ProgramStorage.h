#pragma once
// Per-program state reached without the part program's class: schema numbers, units
// and decimals, saving and loading the command list, the compound storage file, the
// open-program test and the graphical-analysis grid box.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CArchive;
class CVTXpart_program;

// The box of the graphical-analysis grid: maxima then minima, and whether the user
// fixed it.
struct CAnalysisGrid {
  double max[3] = {-1000000.0, -1000000.0, -1000000.0};
  double min[3] = {1000000.0, 1000000.0, 1000000.0};
  int fixedByUser = 0;
};

int GetVTXSchema();
void SetPRGSchema(CVTXpart_program* program, int schema);
// Decimal places of displayed values: the display precision v gives v - 1 (v in 1 to
// 6, else 3), one more in an inch program.
int GetDecimals(CVTXpart_program* program);
void SetDecimals(CVTXpart_program* program, int value);
int GetActivePRGUnits(CVTXpart_program* program);
bool QuerySameUnits(int a, int b);
void SetSameUnits(int a, int& units);
// Writes or reads a 32-bit version; 0 when the archive failed.
int ArchiveVersion(CArchive& ar, int& version);
// The next bytes of a loading archive begin a wide-string length prefix (FF FE FF);
// nothing is consumed.
bool ArchiveHasExtensionMarker(CArchive& ar);
bool serialize_objects(CVTXpart_program* program, int clearAfterSave, int saveCadModel, int third);
void destroy_objects(CVTXpart_program* program);
int deserialize_objects(CVTXpart_program* program, int option);
// Opens (or creates) the program's compound file <folder><name>PRG.
bool OpenIStorage(CVTXpart_program* program, int create, int readOnly);
void CloseIStorage(CVTXpart_program* program);
// Visible open programs that use the file; *found receives the last one.
int IsPartProgramCurrentlyActive(LPCWSTR path, CVTXpart_program** found);
void set_global_grid_limits(CVTXpart_program* program, const double* point);
void round_global_grid_limits(CVTXpart_program* program);
void reset_global_grid_limits(CVTXpart_program* program);
