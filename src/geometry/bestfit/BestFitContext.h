#pragma once
// What the fits read of the part program and its current settings, gathered in one
// place: the alignment and workplane in force, probe compensation and the active
// tip's radius, the unit factor and the execution state.
#include "geometry/core/Point3.h"

class CVTXcommand;
class CVTXpart_program;
class CVTXtip_data;

// The alignment command in force; null without one.
CVTXcommand* bf_current_alignment(CVTXpart_program* program);
// The workplane code in force (0 ZPLUS ... 5 YMINUS).
int bf_current_workplane(CVTXpart_program* program);
// Non-zero when probe compensation is on and there is an active tip; its radius in
// *radius (0 otherwise).
int bf_probe_compensation(CVTXpart_program* program, double* radius);
// Program units per inch: 1 in an inch program, 25.4 in a millimetre program.
double bf_units_factor(CVTXpart_program* program);
// The program's 2D-line flag (set while measured features recompute in a
// temporary alignment).
int bf_2d_line_flag(CVTXpart_program* program);
// Non-zero while the program drives a real machine.
int bf_connected(CVTXpart_program* program);
// The active tip of the program's current arm; null when none.
CVTXtip_data* bf_active_tip(CVTXpart_program* program);
// Non-zero while the program executes on a machine: its current settings execute
// (execute mode non-zero) and neither simulate (mode 2) nor run offline.
int bf_executes_on_machine(CVTXpart_program* program);
// Non-zero while the program executes on a machine whose active tip is a laser line
// sensor (tip type bit 0x20).
int bf_laser_in_use(CVTXpart_program* program);
// Non-zero when a read of the probe position may not be issued: either blocking flag
// of the machine interface is set.
int bf_position_read_blocked(CVTXpart_program* program);
// The probe position last read from the machine, machine coordinates (the origin
// while none was read).
CPoint3 bf_probe_position(CVTXpart_program* program);
// The feature the current settings work on; null when none.
CVTXcommand* bf_current_feature(CVTXpart_program* program);
// Shows string 692 (no maximum inscribed circle) unless automation drives the program.
void bf_show_no_inscribed_circle(CVTXpart_program* program);
