#pragma once
// The sphere through a set of raw points, for driver libraries (a calibration sphere
// touched by hand), and the release of a chain of temporary commands.
class CPoint3;
class CVTXcommand;
class CVTXpart_program;

// Fits the least-squares sphere through n points (x, y, z each): the centre (in part
// coordinates when an alignment is active), the diameter and the fit's quality value.
// Returns 1, or 0 with the outputs untouched for fewer than 4 points, no points or a
// failed fit.
int calculate_sphere(CVTXpart_program* program, int n, const double* xyz, CPoint3& centre, double& diameter,
                     double& quality);
// Deletes the command and every command linked after it; returns null.
CVTXcommand* DeleteCommandChain(CVTXcommand* command);
