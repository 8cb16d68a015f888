#pragma once
// The I++ object model of the running program: one of each object, created on the heap
// while globals are built (in the order tool changer, server, DME, Cartesian machine,
// part) and kept until IPlusPlusDeleteObjects at exit. A global whose allocation
// failed is null and start-up goes on.
#include "ipp/IppServer.h"
#include "ipp/KPart.h"
#include "ipp/ToolChanger.h"

extern ToolChanger* global_IppToolChanger;
extern Server* global_IppServer;
extern DME* global_IppDME;
extern CartCMM* global_IppCartCMM;
extern KPart* global_IppPart;

// Deletes the object model at program exit; the globals become null.
void IPlusPlusDeleteObjects();
