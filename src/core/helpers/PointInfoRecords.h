#pragma once
// Making and emptying the point-information arrays of features and dimensions, and
// the colour scale array of dimension deviations.
#include "platform/afx/CArray.h"
#include "platform/afx/WinTypes.h"

#include <memory>

class CVTXPointInfo;
class CVTXpart_program;

using CPointInfoArray = CArray<CVTXPointInfo*, CVTXPointInfo*>;

// Gives the array n fresh records of the program when its count differs from n; a null
// array or an equal count is left alone. Records still held are deleted first.
void init_pointinfoarray(CVTXpart_program* program, CPointInfoArray* array, int n);
// Deletes every record and empties the array; nothing for null.
void delete_pointinfoarray(CPointInfoArray* array);
// For n above 3, replaces `colors` by n zero entries and returns true; otherwise, or
// when the memory is not there, returns false and keeps the old array.
bool InitializeDimColor(std::unique_ptr<DWORD[]>& colors, int n);
