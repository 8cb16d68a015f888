#pragma once
// The edit window's state that commands consult while they write their text.
class CVTXpart_program;

// 1 while the program's edit window rewrites its text in bulk.
int GetEditWindowBulkState(CVTXpart_program* program);
// Set at start-up (default 1): commands do not check their expressions while the edit
// window bulk-updates.
extern int global_disable_load_time_expression_checking;
