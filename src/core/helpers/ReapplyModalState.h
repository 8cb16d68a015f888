#pragma once
// After a jump each arm that runs a command picks up the modal state that holds at its
// new executing command, as if it had run there from the program start.

class CVTXcommand;
class CVTXpart_program;

// For every arm (1 to 4) that `command` is executed by or marked for and that has an
// execute list: that list becomes the active settings for the time being, its queued
// requests are dropped when `deleteRequests` is non-zero, and the modal state is
// re-derived from the program start up to the list's executing command. The active
// settings are restored afterwards. Then, unless the new executing command is a LOOP
// start or end, the list's active probe-load command runs again with step -999 (the
// command itself decides whether it has anything to redo). Registered at start-up as
// the program service of the same name.
void ReapplyModalStateForArms(CVTXpart_program* program, CVTXcommand* command, int deleteRequests);
