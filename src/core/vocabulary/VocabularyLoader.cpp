#include "core/vocabulary/VocabularyLoader.h"

#include <cstdio>
#include <cwchar>

#include "core/helpers/MessageBox.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/vocabulary/VocabularyTable.h"
#include "platform/afx/StringHelpers.h"
#include "suite/resources/ResourceLibrary.h"

HINSTANCE global_Inst_ResDLL = nullptr;

wchar_t global_feature_types[20][20] = {};
wchar_t global_axis_str[6][20] = {};
wchar_t global_feature_toggle[200] = {};
wchar_t global_UnitDisplay[2][20] = {};

CString global_alignment_words[11];
CString global_measured_feature_words[10];
CString global_hit_type_words[6];
CString global_point_method_words[9];
CString global_construction_method_words[13];
CString global_dimension_words[19];
CString global_dimension_axis_words[17];

namespace {

bool g_failureReported = false;

void ShowFillFailure(const CString& text) {
  if (VocabularyReporter().ShowFillFailure) {
    VocabularyReporter().ShowFillFailure(text);
  } else {
    std::fprintf(stderr, "%s\n", AfxWideToUtf8(text.GetString()).c_str());
    VTXMessageBox(nullptr, text.GetString(), 0u);
  }
}

void ShowLibraryMissing(const wchar_t* text) {
  const CString caption(L"Veltrix Error");
  if (VocabularyReporter().ShowLibraryMissing) {
    VocabularyReporter().ShowLibraryMissing(CString(text), caption);
  } else if (MessageBoxServices().PresentPlain) {
    MessageBoxServices().PresentPlain(text, caption, MB_ICONWARNING);
  } else {
    std::fprintf(stderr, "%s: %s\n", AfxWideToUtf8(caption.GetString()).c_str(), AfxWideToUtf8(text).c_str());
  }
}

void FillRows(const CVocabularyRow* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const CVocabularyRow& row = rows[i];
    InitString(*row.object, row.number, CString(row.resName), row.upper);
    // The statistics-option list keeps items 0, 5, 2 and 3 of what the library holds.
    if (row.object == &S_ES_STATS_OPTION_TOGGLE) {
      CString items[6];
      int n = 0, start = 0;
      const CString& text = S_ES_STATS_OPTION_TOGGLE;
      for (int k = 0; k <= text.GetLength() && n < 6; ++k) {
        if (k == text.GetLength() || text[k] == L'\x01') {
          items[n++] = text.Mid(start, k - start);
          start = k + 1;
        }
      }
      S_ES_STATS_OPTION_TOGGLE = items[0] + L'\x01' + items[5] + L'\x01' + items[2] + L'\x01' + items[3];
    }
  }
}

void CopyWord(wchar_t* row, size_t size, const CString& word) {
  std::wcsncpy(row, word.GetString(), size - 1);
  row[size - 1] = L'\0';
}

template <size_t N>
void CopyWords(CString (&array)[N], std::initializer_list<const CString*> words) {
  size_t i = 0;
  for (const CString* w : words) array[i++] = *w;
}

void FillWordTables() {
  const CString* kinds[20] = {&S_ES_NOT_USED, &S_ES_POINT, &S_ES_CIRCLE,  &S_ES_SPHERE,     &S_ES_LINE,
                              &S_ES_CONE,     &S_ES_CYLINDER, &S_ES_PLANE, &S_ES_CURVE,     &S_ES_SLOT,
                              &S_ES_SET,      &S_ES_ELLIPSE, &S_ES_SURFACE, nullptr,          &S_ES_SLOT,
                              &S_ES_PROFILE_2D, &S_ES_POINTCLOUD, &S_ES_BLOB, nullptr,        &S_ES_POLYGON};
  for (int i = 0; i < 20; ++i) {
    if (kinds[i]) CopyWord(global_feature_types[i], 20, *kinds[i]);
  }
  const CString* axes[6] = {&S_ES_ZPLUS, &S_ES_XPLUS, &S_ES_YPLUS, &S_ES_ZMINUS, &S_ES_XMINUS, &S_ES_YMINUS};
  for (int i = 0; i < 6; ++i) CopyWord(global_axis_str[i], 20, *axes[i]);
  CopyWord(global_feature_toggle, 200, S_ES_GLOBAL_FEAT_TYPES_TOGGLE);
  CopyWord(global_UnitDisplay[0], 20, S_ES_INCH);
  CopyWord(global_UnitDisplay[1], 20, S_ES_MM);

  CopyWords(global_alignment_words, {&S_ES_START, &S_ES_LEVEL, &S_ES_ROTATE, &S_ES_TRANS, &S_ES_TRANS_OFFSET,
                                     &S_ES_ROTATE_OFFSET, &S_ES_ITERATE, &S_ES_BF2D, &S_ES_BF3D,
                                     &S_ES_ROTATE_CIRCLE, &S_ES_END});
  CopyWords(global_measured_feature_words, {&S_ES_POINT, &S_ES_CIRCLE, &S_ES_SPHERE, &S_ES_LINE, &S_ES_CONE,
                                            &S_ES_CYLINDER, &S_ES_PLANE, &S_ES_SET});
  CopyWords(global_hit_type_words, {&S_ES_BASIC, &ES_VECTOR, &S_ES_CORNER, &ES_ANGLE, &S_ES_SURFACE, &ES_EDGE});
  CopyWords(global_point_method_words, {&S_ES_ORIGIN, &S_ES_OFFSET, &S_ES_PROJ, &S_ES_MID, &S_ES_DROP,
                                        &S_ES_PIERCE, &S_ES_INT, &S_ES_CAST, &S_ES_CORNER});
  CopyWords(global_construction_method_words,
            {&S_ES_ALIGN, &S_ES_BF, &S_ES_BFRE, &S_ES_CAST, &S_ES_CONE, &S_ES_INTOF, &S_ES_MID, &S_ES_OFFSET,
             &S_ES_PLTO, &S_ES_PROJ, &S_ES_PRTO, &S_ES_REV, &S_ES_SCAN_SEGMENT});
  CopyWords(global_dimension_words,
            {&S_ES_2DDISTANCE, &S_ES_3DDISTANCE, &S_ES_2DANGLE, &S_ES_3DANGLE, &S_ES_CONCENTRICITY,
             &S_ES_CIRCULARITY, &S_ES_STRAIGHTNESS, &S_ES_FLATNESS, &S_ES_PERPENDICULARITY, &S_ES_PARALLELISM,
             &S_ES_TOTAL_RUNOUT, &S_ES_PROFILE, &S_ES_ANGULARITY, &S_ES_KEYED, &S_ES_COAXIALITY, &S_ES_SYMMETRY});
  CopyWords(global_dimension_axis_words,
            {&S_ES_TRUE, &S_ES_END, &S_ES_X, &S_ES_Y, &S_ES_Z, &ES_D1, &ES_D2, &ES_D3, &S_ES_DF, &S_ES_WF,
             &S_ES_LF, &S_ES_WD, &S_ES_LD, &S_ES_PR, &S_ES_PA, &S_ES_TP, &S_ES_DD});
}

}  // namespace

CVocabularyReporter& VocabularyReporter() {
  static CVocabularyReporter reporter;
  return reporter;
}

void ResetVocabularyFailureReport() { g_failureReported = false; }

void InitString(CString& object, UINT number, const CString& resName, bool upper) {
  CString loaded;
  const bool found = loaded.LoadString(number) && !loaded.IsEmpty();
  if (found) {
    object = loaded;
  } else {
    if (!g_failureReported) {
      ShowFillFailure(CString(L"InitString: Unable to load string: ") + resName +
                      L" (other failures will be ignored)");
    }
    g_failureReported = true;
  }
  if (upper) object.MakeUpper();

  const int key = static_cast<int>(number);
  if (!StringsMapTree.Find(key)) {
    StringsMapTree.Insert(new CStringsMap{key, &object});
  } else if (!StringsMapTree.Find(-key)) {
    StringsMapTree.Insert(new CStringsMap{-key, &object});
  }
}

void LoadStringsLibrary() {
  HINSTANCE strings = LoadResourceLibrary(L"strings.dll");
  if (!strings) {
    ShowLibraryMissing(L"Could not load the strings dll.  Make sure that it is built and named strings.dll");
    return;
  }
  AfxSetResourceHandle(strings);
  FillRows(kStringLibraryRows, kStringLibraryRowsCount);

  HINSTANCE resource = LoadResourceLibrary(L"RESOURCE.dll");
  if (!resource) {
    ShowLibraryMissing(L"Could not load the resource dll.  Make sure that it is built and named RESOURCE.DLL");
    return;
  }
  // Each load holds one reference; the application releases the resource library once
  // at exit, so a second reference taken here is given back at once.
  if (resource == global_Inst_ResDLL) FreeResourceLibrary(resource);
  global_Inst_ResDLL = resource;
  AfxSetResourceHandle(resource);
}

void InitVocabulary() {
  FillRows(kResourceLibraryRows, kResourceLibraryRowsCount);
  LoadStringsLibrary();
  FillWordTables();
}
