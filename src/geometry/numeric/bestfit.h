#pragma once

// Best-fit alignment engine: the rigid motion (rotation R, translation t and, on
// request, a uniform scale s) with measured ~ s R nominal + t over a set of
// alignment items.
//
// The items belong to the alignments; the engine reads them through the reader
// that the alignments register at start-up (bf_set_item_reader), so that the
// numeric library never depends on them.

class CBFItem;

struct BestFitItemReader {
  bool (*standsForScan)(CBFItem* item);                  // GetScan() != null
  int (*inOutBit)(CBFItem* item);                        // GetInOutBit()
  // type 2 measured, 3 nominal; is3D 1: part frame, 0: workplane frame.
  void (*point)(CBFItem* item, int type, int is3D, double* out);
  void (*vector)(CBFItem* item, int is3D, double* out);
  double (*size)(CBFItem* item, int type);               // -1 without a feature
  double (*sizePlusTol)(CBFItem* item);
  double (*sizeMinusTol)(CBFItem* item);                 // negated minus tolerance
  double (*positionTol)(CBFItem* item);
  double (*weight)(CBFItem* item);
  double (*weightFactor)(CBFItem* item);
};

void bf_set_item_reader(const BestFitItemReader& reader);

// Centre of rotation: nominal x, y, z then measured x, y, z.
struct RotationCentre {
  double v[6];
};

// method: 0 least squares on positions, 1 vector method, 2 min-max (workplane
// only). constraint: 0 rotation and translation, 1 rotation about the centre,
// 2 translation only, 3 rotation about z with translation, 4 per-axis from
// axisCodes (translation code, rotation code), which override the constraint.
// outTransform receives -t (x, y, z) then the rows of R. Returns 1 for a completed
// fit, 0 for no items, an allocation failure or a failed solver.
int bestfit_align(int count, CBFItem** items, int is3D, int method, int constraint,
                  const double* centre, double* outTransform, const int* axisCodes, double* outScale);

// Weights of the items from their tolerances (useTolerances != 0) or their weight
// factors alone. items points at a contiguous array of count items. out, when
// given, receives sqrt(w) of each used item. Returns the number of used items.
int bestfit_weights(int count, CBFItem** items, int is3D, int method, double** out, int useTolerances);
