#pragma once

// Runs of doubles as automation values: a one-dimensional safe array of VT_R8 with
// lower bound 0, held by a VARIANT of type VT_ARRAY | VT_R8. Points (3 values) and
// transforms (12 values) cross the automation interface in this form.

#include "platform/ole/Variant.h"

// Makes *out own a new array of the n values. The VARIANT is taken as uninitialised
// (an out value): whatever it held is not freed. FALSE, with *out VT_EMPTY, when the
// array cannot be created.
BOOL DoublesToVariant(const double* values, int n, VARIANT* out);

// Copies the n values out of a VARIANT of type VT_ARRAY | VT_R8 whose array has one
// dimension of exactly n doubles; they are taken in array order, whatever the lower
// bound. Anything else (another type, a by-reference value, a null or multi-dimensional
// array, another count) gives FALSE and writes nothing.
BOOL DoublesFromVariant(const VARIANT& in, int n, double* values);
