#pragma once
// Changing the type of a measured feature: a new measured feature of the chosen kind
// is built from the same hits by fitting the new shape to them, and put in place of
// the old command. Also the list operation that replaces one command (or block) by
// another, the points of a feature's hits, and the marking of the commands that follow
// a marked one.
//
// The measured-feature classes and the hit intake belong to later areas and register
// with FeatureTypeChangeServices() at start-up.
#include "geometry/core/Point3.h"
#include "platform/afx/CString.h"

class CBitVector;
class CVTXbest_fit;
class CVTXcommand;
class CVTXGenArray;
class CVTXpart_program;

// Feature kinds, as feature() answers them.
enum : int {
  KIND_POINT = 1, KIND_CIRCLE = 2, KIND_SPHERE = 3, KIND_LINE = 4, KIND_CONE = 5, KIND_CYLINDER = 6,
  KIND_PLANE = 7, KIND_CURVE = 8, KIND_SLOT = 9, KIND_SET = 10,
};

// What a new measured feature starts from: in the current alignment.
struct CMeasuredFeatureValues {
  CPoint3 Position;
  CPoint3 Vector;
  CPoint3 SecondVector;  // lines: the direction across the workplane
  CPoint3 Sizes;         // diameter first; a cone's item 6
  double Length = 0.0;   // cylinders
  double Angle = 0.0;    // cones
};

struct CFeatureTypeChangeServices {
  // A new measured feature of a kind 1 to 7 or 10 with the flag set and ID (empty: a
  // new ID) that takes the hits from firstHit on; null when it cannot be made.
  // Empty: null, and no type changes. Provided by: the measured features.
  CVTXcommand* (*CreateMeasuredFeature)(CVTXpart_program* program, int kind, const CBitVector& flags,
                                        const CString& id, CVTXcommand* firstHit,
                                        const CMeasuredFeatureValues& values) = nullptr;
  // The hits from firstHit on refresh their positions and vectors in the current
  // alignment before a change.
  // Empty: nothing is done. Provided by: the learn-mode hit intake.
  void (*PrepareHitChain)(CVTXpart_program* program, CVTXcommand* firstHit) = nullptr;
  // The hits follow a fit whose value was below 50 (shape: 32 circle, 33 sphere, 34
  // cone, 35 cylinder, 4 line, 7 plane).
  // Empty: nothing is done. Provided by: the learn-mode hit intake.
  void (*AdjustHitsAfterFit)(CVTXpart_program* program, CVTXbest_fit* fit, int shape, CVTXcommand* firstHit) = nullptr;
  // The fit value in the status bar.
  // Empty: nothing is shown. Provided by: the main frame.
  void (*ShowStatusValue)(double value) = nullptr;
};
CFeatureTypeChangeServices& FeatureTypeChangeServices();

// The new command of kind newKind built from the command's hits (from firstHit, the
// command's first hit when null); null when nothing changes: the same kind, a curve or
// slot, a kind the measured features cannot make, or a fit whose value is above 50
// (refused before any hit moves; a manual scan is never refused).
CVTXcommand* ChangeFeatureType(CVTXcommand* command, int newKind, CVTXcommand* firstHit);
// Puts the new command (with wholeBlocks: its block, up to its end-of-block command)
// where the old one was and deletes the old one (its block). 1 when done.
int ReplaceCommand(CVTXcommand* oldCommand, CVTXcommand* newCommand, int wholeBlocks);
// The points of a feature's hits (the hit itself for a hit), three doubles each, read
// with gp. Without an array one is made of the feature's points and the count set, the
// feature's number of hits written back (kind 17 makes no array); with an array the
// points go from position count on, nothing when it is too small (count 0), and count
// becomes the feature's number of points.
// pointKind, kind and coords are gp's item, value kind and coordinates; flag its workplane.
void CollectFeaturePoints(CVTXcommand* command, int pointKind, int kind, int coords, CVTXcommand* alignment,
                          int* count, CVTXGenArray*& array, int flag);
// Marks for execution the commands after a command of the program's marked set.
void MarkFollowingCommands(CVTXcommand* command);
