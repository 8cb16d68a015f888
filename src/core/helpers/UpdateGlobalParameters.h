#pragma once
// The modal state of a part program at one of its commands. Many commands are modal:
// an alignment, a LOADPROBE, a tip selection, a WORKPLANE, a TOUCHSPEED and some forty
// others set a value that holds for every command after them until the next command
// of the same kind. The update makes the program's current modal settings equal to the
// state at a command: per category the value set by the nearest command of that
// category at or above it, else the category's default.
//
// The update is incremental. It remembers the last command it ran for; a step to the
// next or the previous command redoes only the one category the step can change, any
// other move searches upward once for every category.

class CVTXcommand;
class CVTXpart_program;

// Brings the program's current modal settings to the state at `command` (the command
// itself included). A null command forgets the last command, so that the next call
// searches from scratch. `ignored` is not used; a non-zero `refresh` brings the
// displays up to date now. Runs modal commands (execute modes 0, 1, 99 and 299) and
// may change the active probe and tips. User-interface thread only.
void update_global_parameters(CVTXpart_program* program, CVTXcommand* command, int ignored, int refresh);
