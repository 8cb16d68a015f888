#include "core/helpers/ProgramStorage.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CFile.h"
#include "platform/ole/Storage.h"

namespace {

CAnalysisGrid* Grid(CVTXpart_program* program) {
  auto fn = HelperServices().AnalysisGrid;
  return fn && program ? fn(program) : nullptr;
}

bool EndsWithNoCase(const CString& text, LPCWSTR tail) {
  CString t(tail);
  return text.GetLength() >= t.GetLength() && text.Right(t.GetLength()).CompareNoCase(t) == 0;
}

}  // namespace

int GetVTXSchema() { return global_VTXSCHEMA; }

void SetPRGSchema(CVTXpart_program* program, int schema) {
  if (program) program->SchemaNumber = schema;
}

int GetDecimals(CVTXpart_program* program) {
  int v = ProgramDisplayPrecision(program);
  int inch = ProgramUnitFactor(program) == 1.0 ? 1 : 0;
  if (program && !HelperServices().UnitFactor) inch = program->InchFactor == 1.0 ? 1 : 0;
  return (v >= 1 && v <= 6 ? v - 1 : 3) + inch;
}

void SetDecimals(CVTXpart_program* program, int value) {
  if (auto fn = HelperServices().SetDisplayPrecision)
    if (program) fn(program, value);
}

int GetActivePRGUnits(CVTXpart_program* program) { return program ? program->Units : 0; }

bool QuerySameUnits(int a, int b) { return (a == 0 && b == 0) || (a == 1 && b == 1); }

void SetSameUnits(int a, int& units) {
  if (a == 0 || a == 1) units = a;
}

int ArchiveVersion(CArchive& ar, int& version) {
  try {
    if (ar.IsStoring()) ar << version;
    else ar >> version;
  } catch (CArchiveException* e) {
    e->Delete();
    return 0;
  }
  return 1;
}

bool ArchiveHasExtensionMarker(CArchive& ar) {
  if (ar.IsStoring() || !ar.GetFile()) return false;
  ar.Flush();  // the file's position is now the archive's
  CFile* file = ar.GetFile();
  ULONGLONG pos = file->GetPosition();
  if (file->GetLength() < pos + 4) return false;
  BYTE b[4] = {};
  UINT n = file->Read(b, 4);
  file->Seek(static_cast<LONGLONG>(pos), CFile::begin);
  return n == 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0xFF;
}

bool serialize_objects(CVTXpart_program* program, int clearAfterSave, int saveCadModel, int third) {
  if (!program) return false;
  int answer = 1;
  int ok = program->Serialize(answer, clearAfterSave, saveCadModel, third, nullptr);
  if (!ok || answer == 2) return false;
  program->ModifiedFlag = 0;
  return true;
}

void destroy_objects(CVTXpart_program* program) {
  if (program) program->ClearProgramState();
}

int deserialize_objects(CVTXpart_program* program, int option) {
  return program ? program->LoadFromFile(option, 0) : 0;
}

bool OpenIStorage(CVTXpart_program* program, int create, int readOnly) {
  if (!program) return false;
  if (program->Storage) {
    CloseIStorage(program);
    return OpenIStorage(program, create, readOnly);
  }
  CString name = program->Path + program->Name + L"PRG";
  IStorage* storage = nullptr;
  DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | (create ? STGM_CREATE : 0);
  HRESULT hr = StgCreateDocfile(name, mode, 0, &storage);
  if (hr == STG_E_FILEALREADYEXISTS) {
    DWORD openMode = readOnly == 1 ? STGM_SHARE_EXCLUSIVE : (STGM_SHARE_EXCLUSIVE | STGM_READWRITE);
    hr = StgOpenStorage(name, nullptr, openMode, nullptr, 0, &storage);
  }
  program->Storage = SUCCEEDED(hr) ? storage : nullptr;
  return program->Storage != nullptr;
}

void CloseIStorage(CVTXpart_program* program) {
  if (!program || !program->Storage) return;
  program->Storage->Commit(STGC_DEFAULT);
  program->Storage->Release();
  program->Storage = nullptr;
}

int IsPartProgramCurrentlyActive(LPCWSTR path, CVTXpart_program** found) {
  CString p(path ? path : L"");
  int cut = std::max(p.ReverseFind(L'/'), p.ReverseFind(L'\\'));
  CString folder = cut >= 0 ? p.Left(cut + 1) : CString();
  CString name = cut >= 0 ? p.Mid(cut + 1) : p;
  for (LPCWSTR ext : {L"PRG", L"CAD", L"ISP"})
    if (EndsWithNoCase(name, ext)) {
      name = name.Left(name.GetLength() - 3);
      break;
    }
  int count = 0;
  for (CVTXpart_program* q = global_part_program_start; q; q = q->NextProgram) {
    if (q->CreatedHidden == 1) continue;
    if (q->Name.CompareNoCase(name) != 0 || q->Path.CompareNoCase(folder) != 0) continue;
    ++count;
    if (found) *found = q;
  }
  return count;
}

void set_global_grid_limits(CVTXpart_program* program, const double* point) {
  CAnalysisGrid* g = Grid(program);
  if (!g || g->fixedByUser || !point) return;
  for (int i = 0; i < 3; ++i) {
    if (point[i] > g->max[i]) g->max[i] = point[i];
    if (point[i] < g->min[i]) g->min[i] = point[i];
  }
}

void round_global_grid_limits(CVTXpart_program* program) {
  CAnalysisGrid* g = Grid(program);
  if (!g) return;
  for (int i = 0; i < 3; ++i) {
    double w = 0.0;
    double f = std::modf(g->max[i], &w);
    g->max[i] = (f != 0.0 && !(w < 0.0)) ? w + 1.0 : w;
    f = std::modf(g->min[i], &w);
    g->min[i] = ((f != 0.0 && w < 0.0) || (f < 0.0 && w == 0.0)) ? w - 1.0 : w;
  }
}

void reset_global_grid_limits(CVTXpart_program* program) {
  CAnalysisGrid* g = Grid(program);
  if (!g || g->fixedByUser) return;
  *g = CAnalysisGrid{{-1000000.0, -1000000.0, -1000000.0}, {1000000.0, 1000000.0, 1000000.0}, 0};
}
