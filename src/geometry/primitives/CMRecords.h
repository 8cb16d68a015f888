#pragma once

// Plain records through which the primitive geometry set exchanges positions,
// frames and features with its callers. No behaviour, no virtual destructor.

struct CMXYZ {
  double x;
  double y;
  double z;
};

// A 3x3 rotation row by row, then the translation: the twelve numbers of a CMFrame.
struct CMFrameRecord {
  double r[3][3];
  double t[3];
};

// A position, a direction and a size. The size is a radius for circles and
// cylinders, a half-angle in radians for cones, and ignored by lines and planes.
struct CMFeatureRecord {
  double x;
  double y;
  double z;
  double i;
  double j;
  double k;
  double value;
};
