#pragma once
// Settings keys of the letters, start number and length of generated feature,
// dimension and alignment identifiers. Keys without a number are followed by the
// record number 1 to 17; the keys ending in 0 hold the generic record.
#include "platform/afx/CString.h"

extern const CString FLtrsKey, FStartKey, FLengthKey;
extern const CString DLtrsKey, DStartKey, DLengthKey;
extern const CString FetIDGenericKey, FLtrs0Key, FStart0Key, FLength0Key;
extern const CString DimIDGenericKey, DLtrs0Key, DStart0Key, DLength0Key;
extern const CString ALtrs0Key, AStart0Key, ALength0Key;
