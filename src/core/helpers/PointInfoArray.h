#pragma once
#include "platform/afx/CArray.h"

class CVTXPointInfo;

// The rank (0 = largest) of record `index`'s deviation among all records of the array,
// by absolute value when `absolute` is set; equal deviations share the rank of the
// first. -1 for a null or empty array, an index outside it or a missing record.
int calc_pointinfoarray_dev_filter(CArray<CVTXPointInfo*, CVTXPointInfo*>* array, int index, int absolute);
