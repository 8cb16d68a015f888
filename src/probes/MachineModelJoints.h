#pragma once
// Posing the machine model of an arm (its axis joints within the model's travel and
// its rotary-table joint) and the probe head's wrist, for the machine drawing and for
// the collision detection of the graphics library.
#include <vector>

#include "geometry/core/Point3.h"
#include "geometry/core/Transform.h"

class CVTXpart_program;
class CVTXtip_data;
class CProbeComponent;

// Where the frames and the collision library are found. Without a registration the
// transforms are the identity and no machine state applies. The machine transform is
// the graphics' (GraphicsServices), arm 1's machine the mapping's (HelperServices).
struct CMachineModelServices {
  // The transform that follows the machine transform, used for the graphics.
  // Empty: false. Provided by: the graphics view.
  bool (*SecondMachineTransform)(CVTXpart_program* program, CTransform* second) = nullptr;
  // Empty: false. Provided by: the graphics view.
  bool (*GraphicsTransform)(CVTXpart_program* program, CTransform* graphics) = nullptr;
  // Maps a vector through an alignment command (transform 1).
  // Empty: nothing is done. Provided by: the alignments.
  void (*AlignmentForward)(CVTXpart_program* program, void* alignment, CPoint3* vector) = nullptr;
  // The collision library takes the joint ids (ending with 0) and 12 doubles per id.
  // Empty: nothing is done. Provided by: the path optimisation.
  void (*CollDetectSetTransforms)(CVTXpart_program* program, const int* ids, const double* transforms) = nullptr;
};
CMachineModelServices& MachineModelServices();

// Poses the arm's machine model for a position (machine transform coordinates). An
// axis beyond the model's travel is held at its end: the result is 1, `excess` holds
// reached minus requested, and `position` and `reached` become the point reached.
int SetCMMJoints(CVTXpart_program* program, int arm, CPoint3& position, CPoint3& excess, CPoint3& reached);
// Poses the model and the wrist (angles A, B, C in x, y, z) and hands the joint
// transforms to the collision detection.
void UpdateMachineModelForCollision(CVTXpart_program* program, int arm, const CPoint3& wrist, CProbeComponent* head);
// Head components (26.. for arm index below 2, else 15..), then model components
// (19.., else 8..), ending with 0.
std::vector<int> CollisionJointIds(CVTXpart_program* program, int arm, CProbeComponent* head);
// Twelve doubles per id of CollisionJointIds, in its order.
std::vector<double> CollisionJointTransforms(CVTXpart_program* program, int arm, CProbeComponent* head);
// Where the probe's reference point lies in graphics coordinates.
void ProbeGraphicsPosition(CVTXpart_program* program, const CPoint3& position, CPoint3& out, CVTXtip_data* tip,
                           void* alignment);
