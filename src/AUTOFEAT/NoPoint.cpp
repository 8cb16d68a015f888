#include "AUTOFEAT/NoPoint.h"

const CPoint3 global_AFNoPoint(100000000.0, 100000000.0, 100000000.0);
