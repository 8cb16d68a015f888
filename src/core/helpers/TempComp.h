#pragma once
// Temperature compensation of the machine axes and of the part, and the sensor lists
// they read. A sensor list is 32 ints holding sensor numbers 0 to 31 (1 to 32 in every
// text), ended by the first negative entry.
#include "platform/afx/CString.h"

class CMachineMappingState;
class CPoint3;
class CVTXpart_program;

// The text form ("1-3,5,8-9" with the list separator); valid for the next 19 calls.
LPCWSTR tempcomp_senslist2str(const int* list);
// Parses a text into `list` and returns the number of sensors; 0 (the list all -1) for
// an empty or invalid text. Parsing stops at a malformed range, keeping what came before.
int tempcomp_str2senslist(LPCWSTR text, int* list);
// The mean reading of the listed sensors (readings indexed by sensor number); 0 for
// an empty list.
double tempcomp_getaverage(const int* list, const double* readings);

// Axis correction in place: flag non-zero from machine readings to true positions
// (multiply), 0 the other way (divide).
void DoTempComp(CMachineMappingState* machine, int flag, CPoint3& p);
// Part correction about the part origin (flag 0, a point) or of a length or vector
// (flag 1), then the best-fit scale; the inverse undoes both.
void PartTempComp(CVTXpart_program* program, CPoint3& p, int flag);
void PartTempCompInverse(CVTXpart_program* program, CPoint3& p, int flag);
