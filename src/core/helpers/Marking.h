#pragma once
// Marking commands for execution: a marked feature brings its block, its hits, the
// moves before it, its alignment and the tip changes it needs. Also the redraws after
// a change, per-arm helpers, and the automatic grouping of marked runs.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CVTXpart_program;

void mark_a_feature(CVTXpart_program* program, CVTXcommand* command);
void mark_me_and_my_align(CVTXcommand* command, int withoutAlignment);
void mark_active_tips(CVTXpart_program* program);
int MultipleArmBitsMatch(CVTXcommand* a, CVTXcommand* b);
void RedrawElementsFollowing(CVTXpart_program* program, CVTXcommand* command, int features, int dimensionInfos,
                             int pointInfos);
void RedrawRelatedElements(CVTXpart_program* program, CVTXcommand* command);
void set_arm_state_bits(CVTXpart_program* program, DWORD bits, int set, int restore);
int IsPartProgramValid(CVTXpart_program* program);
CVTXcommand* get_element_app_id(CVTXpart_program* program, DWORD element);
void group_marked_run(CVTXpart_program* program, CVTXcommand* last, CVTXcommand* ignored, LPCWSTR name);
int is_needed_by_reference(CVTXpart_program* program, CVTXcommand* command);
