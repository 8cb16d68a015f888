#pragma once
// The block structure of the command list (alignments, dimensions, measured
// features, move sweeps, groups, Basic scripts): finding the enclosing block, the
// default type of an insertion, and the checks that keep cut, paste and insert from
// splitting a block.
class CVTXcommand;
class CVTXpart_program;

// From the command, backwards (non-zero) or forwards, the first block start or end:
// its type (0 when none) with *isStart 1 for a start.
int get_start_or_end_type(CVTXcommand* command, int* isStart, int backwards);
CVTXcommand* get_start_or_end_cmd(CVTXcommand* command, int* isStart, int backwards);
int am_i_inside_a_block(CVTXcommand* command);
// Inside a group; *collapsed when its details are hidden.
bool is_in_group(CVTXcommand* command, bool* collapsed);
int get_default_type(CVTXcommand* command, int requested);
int can_cut_here(CVTXcommand* first, CVTXcommand* last);
int can_insert_here(CVTXcommand* place, CVTXcommand* firstNew);
int is_in_align(CVTXcommand* command);
int used_by_alignment(CVTXcommand* command);
int feature_markable_in_mode(CVTXpart_program* program, CVTXcommand* command, int keep);
