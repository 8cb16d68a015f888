#pragma once
// Globals of the report template picker and the report rule trees.
#include "platform/afx/CString.h"

// The picker's list of templates: a text file in the user's own folder.
extern const CString global_TemplatePickerListFile;  // "TemplRepPickerList.dat"
// The user's own folder with a closing separator, taken when globals are built.
extern const CString global_TemplatePickerFolder;

// Rule texts of the report rule trees: the empty rule and the two built-in rules that
// show how many hits a measured and a constructed feature have.
extern const CString global_EmptyRuleText;
extern const CString global_MeasuredFromHitsRule;
extern const CString global_BuiltFromFeaturesRule;
