#pragma once
// Constructions made from the construction dialog's choice: one command from all
// inputs, or one per group of consecutive inputs, through the creator tables of the
// construction kinds. Each routine answers the command that replaces the edited one
// (or null) and leaves further commands, linked through their list links and not in
// any program, in `chain` for the caller to insert.
#include "core/command/BitVector.h"
#include "platform/afx/CString.h"

class CVTXcommand;

CVTXcommand* CreateCircleConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                       CString* id, int groupSize, double value, CBitVector flags);
CVTXcommand* CreateConeConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                     CString* id, int groupSize, double value, CBitVector flags);
CVTXcommand* CreateCylinderConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                         CString* id, int groupSize, double first, double second, CBitVector flags);
CVTXcommand* CreateEllipseConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                        CString* id, int groupSize, double value, CBitVector flags);
CVTXcommand* CreateLineConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                     CString* id, int groupSize, double value, CBitVector flags);
CVTXcommand* CreatePlaneConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                      CString* id, int groupSize);
CVTXcommand* CreatePointConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                      CString* id, int groupSize, double (&offsets)[3]);
CVTXcommand* CreateSphereConstructions(CVTXcommand** chain, CVTXcommand** list, int count, int oldType, int newType,
                                       CString* id, int groupSize, double value, CBitVector flags);
