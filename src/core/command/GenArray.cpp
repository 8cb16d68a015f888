#include "core/command/GenArray.h"

// Files name the class and its schema 0 before the array's own data.
IMPLEMENT_SERIAL(CVTXGenArray, CObject, 0)
