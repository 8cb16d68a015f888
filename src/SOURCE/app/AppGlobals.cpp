#include "SOURCE/app/AppGlobals.h"

int global_operator_mode = 0;
int global_reverse_axes = 0;
