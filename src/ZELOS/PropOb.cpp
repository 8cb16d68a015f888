#include "ZELOS/PropOb.h"

#include "ZELOS/VTXPropOb.h"

IMPLEMENT_DYNAMIC(CPropOb, CObject)
IMPLEMENT_DYNAMIC(CVTXPropOb, CPropOb)
