#pragma once
// The execution state of the command list around a jump, and the synchronous run of
// a chained execute list.
class CVTXcommand;
class CVTXpart_program;

// Prepares arm `arm` (1 to 4, -1 for every arm a command is marked for) to run the
// commands from `first` to `last` (to the end of the list when `last` is null or not
// met): the range gets has-been-executed `value`, the commands outside it count as
// executed. `reset` also drops the marks of an earlier pass; `keepBefore` leaves the
// commands before `first` alone, `keepAfter` those after `last`. Nothing without
// `first`.
void set_up_flags(int arm, CVTXcommand* first, CVTXcommand* last, int reset, int keepBefore, int keepAfter,
                  int value);

// Runs the execute list following the program's current settings to its end; the
// request queue is driven by the program's execution loop, stopping early on a
// cancel when `stopOnCancel` is set and `keepRunning` is not. Always 0.
int run_next_execute_list(CVTXpart_program* program, int stopOnCancel, int keepRunning);
