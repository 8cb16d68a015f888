// The profile of a feature's points along their nominal vectors, for the profile
// dimension, and the default order of point-information items.
#include <vector>

#include "core/command/CommandServices.h"
#include "core/command/basic_feature.h"
#include "core/command/MaxMinDev.h"
#include "platform/afx/CArray.h"

void CVTXbasic_feature::set_default_PointInfo_order(int* order) {
  if (!order) return;
  for (int i = 0; i < 4; ++i) order[i] = i + 1;
}

// kind 3: mean, maximum, minimum and form; kind 1: mean, maximum, minimum; other kinds
// the form only. Ties of the extremes go to the last index.
void CVTXbasic_feature::profile(int kind, double* form, double* maximum, double* minimum, double* mean,
                                CArray<double, double>* deviations, myOwnForMaxMinDev* maxAt,
                                myOwnForMaxMinDev* minAt) {
  for (double* r : {form, maximum, minimum, mean})
    if (r) *r = 0.0;
  std::vector<CPoint3> meas, theo, vec;
  if (auto fn = CommandServices().FeaturePoints) fn(this, meas, theo, vec);
  if (meas.empty() && feature() == 1) {
    CVTXcommand* aln = CurrentAlignment();
    CPoint3 m, t, v;
    gp(FDATA_CENTROID, FDATA_MEAS, FDATA_CAD, aln, m, 0);
    gp(FDATA_CENTROID, FDATA_THEO, FDATA_CAD, aln, t, 0);
    gp(FDATA_VECTOR, FDATA_THEO, FDATA_CAD, aln, v, 0);
    meas = {m}, theo = {t}, vec = {v};
  }
  const size_t n = std::min({meas.size(), theo.size(), vec.size()});
  if (deviations) deviations->SetSize(static_cast<INT_PTR>(n));
  double sum = 0.0, hi = 0.0, lo = 0.0;
  int hiAt = -1, loAt = -1;
  for (size_t i = 0; i < n; ++i) {
    const CPoint3 d = meas[i] - theo[i];
    const double dev = d.x * vec[i].x + d.y * vec[i].y + d.z * vec[i].z;
    if (deviations) deviations->SetAt(static_cast<INT_PTR>(i), dev);
    sum += dev;
    if (i == 0 || dev >= hi) hi = dev, hiAt = static_cast<int>(i);
    if (i == 0 || dev <= lo) lo = dev, loAt = static_cast<int>(i);
  }
  if (maxAt) maxAt->pointIndex = hiAt, maxAt->deviation = hi;
  if (minAt) minAt->pointIndex = loAt, minAt->deviation = lo;
  const double avg = n ? sum / static_cast<double>(n) : 0.0;
  if (kind == 3 || kind == 1) {
    if (mean) *mean = avg;
    if (maximum) *maximum = hi;
    if (minimum) *minimum = lo;
  }
  if (kind != 1 && form) *form = hi - lo;
}
