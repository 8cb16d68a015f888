#include "core/settings/IdLetterSettings.h"

#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/ProfileSettings.h"
#include "core/settings/ProgramSettings.h"

namespace {

CString Numbered(const wchar_t* key, int k) {
  CString s;
  s.Format(L"%s%d", key, k);
  return s;
}

// Feature and dimension letters by record index.
const UINT kFeatureLetters[17] = {3628, 3632, 3634, 3641, 3642, 3646, 3649, 3652, 3653,
                                  3637, 3633, 3655, 3640, 9960, 9961, 3648, 3756};
const UINT kDimensionLetters[16] = {3625, 3626, 3631, 3638, 3639, 3643, 3644, 3645,
                                    3650, 3629, 3651, 3654, 3630, 3656, 25138, 5497};

void Load(const CString& section, const CString& ltrs, const CString& start, const CString& length,
          const CString& def, CIdGroup& g) {
  g.letters = VTXGetProfileString(section, ltrs, def);
  g.start = VTXGetProfileInt(section, start, 1);
  g.length = VTXGetProfileInt(section, length, 0);
}

void Save(const CString& section, const CString& ltrs, const CString& start, const CString& length,
          const CIdGroup& g) {
  VTXWriteProfileString(section, ltrs, g.letters);
  VTXWriteProfileInt(section, start, g.start);
  VTXWriteProfileInt(section, length, g.length);
}

void LoadNumbered(const CString& sec, const wchar_t* l, const wchar_t* s, const wchar_t* n, int k, const CString& def,
                  CIdGroup& g) {
  Load(sec, Numbered(l, k), Numbered(s, k), Numbered(n, k), def, g);
}

void SaveNumbered(const CString& sec, const wchar_t* l, const wchar_t* s, const wchar_t* n, int k, const CIdGroup& g) {
  Save(sec, Numbered(l, k), Numbered(s, k), Numbered(n, k), g);
}

}  // namespace

void LoadIDLetterSettings(CVTXpart_program* program) {
  CProgramIdScheme& ids = ProgramSettings(program).ids;
  const CString sec = AfxLoadString(3020);
  ids.genericFeatures = VTXGetProfileInt(sec, L"FetIDGeneric", 0);
  Load(sec, L"FLtrs0", L"FStart0", L"FLength0", AfxLoadString(3034), ids.featureGeneric);
  CIdGroup features[17];
  for (int k = 1; k <= 17; ++k) LoadNumbered(sec, L"FLtrs", L"FStart", L"FLength", k, AfxLoadString(kFeatureLetters[k - 1]), features[k - 1]);
  for (int i = 0; i < 17; ++i) ids.feature[i] = features[i];
  ids.genericDimensions = VTXGetProfileInt(sec, L"DimIDGeneric", 0);
  Load(sec, L"DLtrs0", L"DStart0", L"DLength0", AfxLoadString(3032), ids.dimensionGeneric);
  for (int k = 1; k <= 16; ++k)
    LoadNumbered(sec, L"DLtrs", L"DStart", L"DLength", k, AfxLoadString(kDimensionLetters[k - 1]), ids.dimension[k - 1]);
  Load(sec, L"ALtrs0", L"AStart0", L"ALength0", AfxLoadString(3033), ids.alignment);
  Load(sec, AfxLoadString(3128), AfxLoadString(3129), AfxLoadString(3130), AfxLoadString(3134), ids.assignment);
  Load(sec, AfxLoadString(3136), AfxLoadString(3137), AfxLoadString(3138), AfxLoadString(3139), ids.label);
  Load(sec, L"CSLtrs0", L"CSStart0", L"CSLength0", AfxLoadString(3166), ids.subroutineCall);
  Load(sec, AfxLoadString(3140), AfxLoadString(3141), AfxLoadString(3142), AfxLoadString(3143), ids.comment);
  Load(sec, AfxLoadString(3178), AfxLoadString(3179), AfxLoadString(3180), AfxLoadString(3181), ids.query);
  for (int k = 1; k <= 16; ++k)
    LoadNumbered(sec, L"FCFLtrs", L"FCFStart", L"FCFLength", k, ids.fcfGeneric.letters + AfxLoadString(kDimensionLetters[k - 1]),
                 ids.fcf[k - 1]);
  Load(sec, AfxLoadString(3950), AfxLoadString(3951), AfxLoadString(3949), AfxLoadString(3948), ids.cop);
}

void SaveIDLetterSettings(CVTXpart_program* program, int family) {
  if (family < -1 || family > 9) return;
  const CProgramIdScheme& ids = ProgramSettings(program).ids;
  const CString sec = AfxLoadString(3020);
  const int order[] = {3, 2, 0, 5, 4, 6, 1, 7, 8, 9};
  for (int f : order) {
    if (family != -1 && f != family) continue;
    switch (f) {
      case 3:
        VTXWriteProfileInt(sec, L"FetIDGeneric", ids.genericFeatures);
        if (ids.genericFeatures) Save(sec, L"FLtrs0", L"FStart0", L"FLength0", ids.featureGeneric);
        else
          for (int k = 1; k <= 17; ++k) SaveNumbered(sec, L"FLtrs", L"FStart", L"FLength", k, ids.feature[k - 1]);
        break;
      case 2:
        VTXWriteProfileInt(sec, L"DimIDGeneric", ids.genericDimensions);
        if (ids.genericDimensions) Save(sec, L"DLtrs0", L"DStart0", L"DLength0", ids.dimensionGeneric);
        else
          for (int k = 1; k <= 16; ++k) SaveNumbered(sec, L"DLtrs", L"DStart", L"DLength", k, ids.dimension[k - 1]);
        break;
      case 0: Save(sec, L"ALtrs0", L"AStart0", L"ALength0", ids.alignment); break;
      case 5: Save(sec, AfxLoadString(3128), AfxLoadString(3129), AfxLoadString(3130), ids.assignment); break;
      case 4: Save(sec, AfxLoadString(3136), AfxLoadString(3137), AfxLoadString(3138), ids.label); break;
      case 6: Save(sec, L"CSLtrs0", L"CSStart0", L"CSLength0", ids.subroutineCall); break;
      case 1: Save(sec, AfxLoadString(3140), AfxLoadString(3141), AfxLoadString(3142), ids.comment); break;
      case 7: Save(sec, AfxLoadString(3178), AfxLoadString(3179), AfxLoadString(3180), ids.query); break;
      case 8:
        VTXWriteProfileInt(sec, L"FCFIDGeneric", ids.genericFcfs);
        if (ids.genericFcfs) Save(sec, AfxLoadString(3195), AfxLoadString(3196), AfxLoadString(3197), ids.fcfGeneric);
        else
          for (int k = 1; k <= 16; ++k) SaveNumbered(sec, L"FCFLtrs", L"FCFStart", L"FCFLength", k, ids.fcf[k - 1]);
        break;
      case 9: Save(sec, AfxLoadString(3950), AfxLoadString(3951), AfxLoadString(3949), ids.cop); break;
    }
  }
}

void MigrateIDLetterSettings() {
  const CString sec = AfxLoadString(3020);
  if (VTXGetProfileString(sec, L"FLtrs10", L"NULL") != L"NULL") return;
  if (VTXGetProfileString(sec, L"FLtrs9", L"NULL") == L"NULL") return;
  VTXWriteProfileString(sec, L"FLtrs10", AfxLoadString(3637));
  VTXWriteProfileInt(sec, L"FStart10", 1);
  VTXWriteProfileInt(sec, L"FLength10", 0);
  auto fix = [&](const CString& key) {
    if (VTXGetProfileInt(sec, key, -1) == 10) VTXWriteProfileInt(sec, key, 0);
  };
  for (int k = 0; k <= 17; ++k) fix(Numbered(L"FLength", k));
  for (int k = 0; k <= 16; ++k) fix(Numbered(L"DLength", k));
  fix(L"ALength0");
}
