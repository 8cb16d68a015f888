#pragma once
// The mapping of every point and vector between machine coordinates (what the
// controller reports and takes) and part coordinates: CNC work offset and volumetric
// compensation, axis temperature compensation, leapfrog, station, slave arm, mirrored
// axes, wrist tip, tip offset, rotary table, part temperature compensation and the
// optical offset of a vision tip. rot_out_table runs the inverse stages in reverse.
//
// kind: 0 a point, 1 a vector (other kinds pass to the transforms unchanged); offsets,
// temperature compensation and tip offsets apply to points only. angle: the table
// angle in degrees. tip and wrist angles (three doubles) may be null.
class CMachineMappingState;
class CPoint3;
class CVTXcommand;
class CVTXpart_program;
class CVTXtip_data;

void rot_to_table(CMachineMappingState* machine, int kind, CPoint3& p, double angle, CVTXtip_data* tip,
                  const double* wristAngles);
void rot_out_table(CMachineMappingState* machine, int kind, CPoint3& p, double angle, CVTXtip_data* tip,
                   const double* wristAngles);
// The work offset and alignment command of the program's CNC link; both are left as
// they are when the program has none.
void GetCncWorkOffset(CVTXpart_program* program, CPoint3& offset, CVTXcommand*& alignment);
