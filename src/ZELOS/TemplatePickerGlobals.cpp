#include "ZELOS/TemplatePickerGlobals.h"

#include "core/helpers/ProgramPaths.h"

const CString global_TemplatePickerListFile(L"TemplRepPickerList.dat");
// GetUserPath keeps its folder in a function-local value, safe to ask while globals
// are built.
const CString global_TemplatePickerFolder(GetUserPath() + L"/");

const CString global_EmptyRuleText(L"");
const CString global_MeasuredFromHitsRule(L"ID = STATIC_TOGGLE LOADSTR(IDS_AFET_MEAS_FROM_HITS, N_HITS)");
const CString global_BuiltFromFeaturesRule(L"ID = STATIC_TOGGLE LOADSTR(IDS_ES_BUILT_FROM_FEATURES, N_HITS)");
