#pragma once
// Turning a construction into another when the operator switches one of its feature-
// type toggles. The converters build the new command from the edited one's inputs and
// leave it in `out` (null when nothing changes); they insert, delete and show nothing.
// The construction classes register their creators here, one table per feature kind,
// indexed by type number.
#include "core/command/BitVector.h"
#include "core/command/DTypes.h"
#include "platform/afx/CString.h"

class CVTXcommand;
class CVTXpart_program;

typedef CVTXcommand* (*CircleCreator)(CVTXpart_program*, CBitVector, CString, CVTXcommand** list, int count, double value);
typedef CVTXcommand* (*ConeCreator)(CVTXpart_program*, CString, CVTXcommand** list, int count, double value, CBitVector);
typedef CVTXcommand* (*CylinderCreator)(CVTXpart_program*, CString, CVTXcommand** list, int count, double first,
                                        double second, CBitVector);
typedef CVTXcommand* (*LineCreator)(CVTXpart_program*, CString, CVTXcommand** list, int count, double value,
                                    CBitVector& flags);
typedef CVTXcommand* (*PlaneCreator)(CVTXpart_program*, CString, CVTXcommand** list, int count);
typedef CVTXcommand* (*PointCreator)(CVTXpart_program*, CString, CVTXcommand** list, int count, double (&offsets)[3]);
typedef ConeCreator SphereCreator;
typedef CircleCreator EllipseCreator;

// Each answers true so that a static initialiser can hold the result. A type outside
// the kind's table is not entered.
bool RegisterCircleCreator(int type, CircleCreator create);      // 520..536
bool RegisterEllipseCreator(int type, EllipseCreator create);    // 580..585
bool RegisterConeCreator(int type, ConeCreator create);          // 551..555
bool RegisterSphereCreator(int type, SphereCreator create);      // 530..534
bool RegisterCylinderCreator(int type, CylinderCreator create);  // 560..564
bool RegisterLineCreator(int type, LineCreator create);          // 539..550
bool RegisterPlaneCreator(int type, PlaneCreator create);        // 570..579
bool RegisterPointCreator(int type, PointCreator create);        // 511..518

// The registered creator of a type, or null.
CircleCreator FindCircleCreator(int type);
EllipseCreator FindEllipseCreator(int type);
ConeCreator FindConeCreator(int type);
SphereCreator FindSphereCreator(int type);
CylinderCreator FindCylinderCreator(int type);
LineCreator FindLineCreator(int type);
PlaneCreator FindPlaneCreator(int type);
PointCreator FindPointCreator(int type);

// What the construction subsystems add beyond the tables.
struct CConstructionServices {
  // A construction of feature kind `kind` (feature() - 1) from the inputs, with an empty
  // id and no flags; null for a kind without a construction.
  // Empty: null. Provided by: the constructions.
  CVTXcommand* (*CreateConstructionOfKind)(CVTXpart_program* program, int kind, CVTXcommand** list, int count) = nullptr;
  // The origin point from the program, a flag set and an id.
  // Empty: null. Provided by: the constructions.
  CVTXcommand* (*CreateOriginPoint)(CVTXpart_program* program, CBitVector flags, CString id) = nullptr;
  // Between the recompensated and the plain best fit of a circle, line or plane: the
  // new command (made without inputs) takes the old one's filter and outlier settings
  // and then the inputs (and, for circles, the nominal diameter).
  // Empty: nothing is done. Provided by: the constructions.
  void (*CarryFitSettings)(CVTXcommand* from, CVTXcommand* to, CVTXcommand** list, int count, double diameter) = nullptr;
  // Recompensated circles: side of the material after a change of INOUT.
  // Empty: nothing is done. Provided by: the constructions.
  void (*SetCircleSide)(CVTXcommand* circle, int inner) = nullptr;
};
CConstructionServices& ConstructionServices();

CVTXcommand* ChangeCircleConstructionType(CVTXcommand* c, CVTXcommand** list, int count, int newType);
CVTXcommand* ChangeLineConstructionType(CVTXcommand* c, CVTXcommand** list, int count, int newType);
CVTXcommand* ChangePlaneConstructionType(CVTXcommand* c, CVTXcommand** list, int count, int newType);

void ConvertCircleFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                                 CVTXcommand* in1, CVTXcommand* in2, CVTXcommand** list, int count);
void ConvertEllipseFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                                  CVTXcommand* in1, CVTXcommand* in2, CVTXcommand** list, int count);
void ConvertLineFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                               CVTXcommand* in1, CVTXcommand* in2, CVTXcommand** list, int count);
void ConvertConeFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                               CVTXcommand* in1, CVTXcommand** list, int count);
void ConvertCylinderFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                                   CVTXcommand* in1, CVTXcommand** list, int count);
void ConvertSphereFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                                 CVTXcommand* in1, CVTXcommand** list, int count);
void ConvertPlaneFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                                CVTXcommand* in1, CVTXcommand* in2, CVTXcommand* in3, CVTXcommand** list, int count);
void ConvertPointFromTypeToggle(CVTXcommand* c, CString text, D_TYPES::D_TYPE type, long field, CVTXcommand** out,
                                CVTXcommand* in1, CVTXcommand* in2, CVTXcommand* in3);
