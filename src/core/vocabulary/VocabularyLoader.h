#pragma once
// The fill of the command-text vocabulary at start-up: every vocabulary object gets the
// text of its string number, the string library ("strings") for nearly all of them and
// the resource library ("RESOURCE") for a block of 55; the map from numbers to objects
// and the word tables other subsystems index directly are built alongside.
#include "core/vocabulary/StringsMap.h"
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

// Fills one object from the current resource module, optionally upper-cased, and
// registers it in StringsMapTree. A number that is missing (or whose text is empty)
// leaves the object's text as it was; the first such failure of the run is shown.
void InitString(CString& object, UINT number, const CString& resName, bool upper);

// Loads the string library, fills every string-library object from it, and makes the
// resource library current again.
void LoadStringsLibrary();

// The whole fill: the resource-library block, the string library, then the word
// tables and keyword arrays.
void InitVocabulary();

// How the fill shows its messages; the start-up points these at the program's message
// boxes. Unset, they go to the message box (VTXMessageBox, or the plain box for a
// missing library) and to standard error.
struct CVocabularyReporter {
  // A missing string, shown once per run without caption, OK button only.
  // Empty: nothing is done. Provided by: the application object.
  void (*ShowFillFailure)(const CString& text) = nullptr;
  // A missing library, shown as a system warning box without owner.
  // Empty: nothing is done. Provided by: the application object.
  void (*ShowLibraryMissing)(const CString& text, const CString& caption) = nullptr;
};
CVocabularyReporter& VocabularyReporter();

// Forgets that a load failure was shown (so that tests see the first one again).
void ResetVocabularyFailureReport();

// The resource library's module handle; changes only when a load of it succeeds.
extern HINSTANCE global_Inst_ResDLL;

// Word tables: rows of at most 19 characters and the terminating zero (longer words
// are cut), the toggle text at most 199.
extern wchar_t global_feature_types[20][20];  // by feature kind; rows 13 and 18 unused
extern wchar_t global_axis_str[6][20];        // by axis direction
extern wchar_t global_feature_toggle[200];
extern wchar_t global_UnitDisplay[2][20];     // 0 inch, 1 millimetre

// Keyword arrays read by the import of foreign programs; copies taken at each fill.
extern CString global_alignment_words[11];
extern CString global_measured_feature_words[10];
extern CString global_hit_type_words[6];
extern CString global_point_method_words[9];
extern CString global_construction_method_words[13];
extern CString global_dimension_words[19];
extern CString global_dimension_axis_words[17];
