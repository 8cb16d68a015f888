#pragma once
// Word lists derived from the command-type registry at start-up: the major words that
// can begin a command line in command mode, and the auto-feature and move type
// toggles. Filled once by InitCommandTypes; read-only afterwards. Toggle texts join
// their alternatives with U+0001.
#include "platform/afx/CArray.h"
#include "platform/afx/CStringArray.h"
#include "platform/afx/CValueArrays.h"

extern CStringArray global_major_words;
extern CArray<int, int> global_major_word_types;
extern CStringArray global_auto_feat_type_words;
extern CUIntArray global_auto_feat_type_ids;
extern CArray<int, int> global_auto_feat_type_values;
extern CStringArray global_move_type_words;
extern CUIntArray global_move_type_ids;
extern CArray<int, int> global_move_type_values;

// The group types in the order in which their keywords enter the major-word list.
// Equal keywords end up in the reverse of this order.
extern const int kMajorWordOrder[];
extern const int kMajorWordOrderCount;

// Each appends to its lists (a second call appends a second copy).
void BuildMajorWords();
void BuildAutoFeatureTypeToggle();
void BuildMoveTypeToggle();
// The two toggles, auto features first.
void BuildTypeToggles();
