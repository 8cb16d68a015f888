#include "core/settings/ProgramSettings.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

std::map<CVTXpart_program*, std::unique_ptr<CProgramSettings>>& All() {
  static std::map<CVTXpart_program*, std::unique_ptr<CProgramSettings>> all;
  return all;
}

}  // namespace

CProgramIdScheme::CProgramIdScheme() {
  static const wchar_t* kFeatureLetters[kFeatures + 1] = {
      L"CIR", L"CONE", L"CYL", L"SET", L"LIN", L"PLN", L"PNT", L"F", L"SPH",
      L"ELL", L"CRV", L"SRF", L"FLG", L"PRF", L"BLB", L"CLD", L"PLY", L"F"};
  static const wchar_t* kDimensionLetters[kDimensions + 1] = {
      L"ANG", L"ANGL", L"CONC", L"DIST", L"FLAT", L"LOC", L"PARA", L"PERP", L"PROF",
      L"CIRC", L"RUN", L"STR", L"COAX", L"SYM", L"CYLN", L"SIM", L"DIM"};
  static const wchar_t* kSingleLetters[kSingles] = {L"A", L"C", L"L", L"V", L"CS", L"DB", L"COP", L"GROUP"};
  for (int i = 0; i < kFeatures; ++i) feature[i].letters = kFeatureLetters[i];
  featureGeneric.letters = kFeatureLetters[kFeatures];
  for (int i = 0; i < kDimensions; ++i) dimension[i].letters = kDimensionLetters[i];
  dimensionGeneric.letters = kDimensionLetters[kDimensions];
  for (CIdGroup& g : fcf) g.letters = L"FCF";
  fcfGeneric.letters = L"FCF";
  for (int i = 0; i < kSingles; ++i) single(i).letters = kSingleLetters[i];
}

CIdGroup& CProgramIdScheme::single(int i) {
  CIdGroup* singles[kSingles] = {&alignment, &comment, &label, &assignment, &subroutineCall, &query, &cop, &groupStart};
  return *singles[i >= 0 && i < kSingles ? i : 0];
}

void CProgramIdScheme::ResetCounters() {
  for (int i = 0; i < kFeatures; ++i) nextFeature[i] = feature[i].start;
  nextFeature[kFeatures] = featureGeneric.start;
  for (int i = 0; i < kDimensions; ++i) nextDimension[i] = dimension[i].start;
  nextDimension[kDimensions] = dimensionGeneric.start;
  for (int i = 0; i < kFcfs; ++i) nextFcf[i] = fcf[i].start;
  nextFcf[kFcfs] = fcfGeneric.start;
  for (int i = 0; i < kSingles; ++i) nextSingle[i] = single(i).start;
  reload = 0;
}

CProgramSettings& ProgramSettings(CVTXpart_program* program) {
  auto& slot = All()[program];
  if (!slot) slot = std::make_unique<CProgramSettings>();
  return *slot;
}

void ReleaseProgramSettings(CVTXpart_program* program) { All().erase(program); }

int CProgramSettings::SetTempCompScale(double value, CVTXcommand* source) {
  if (std::fabs(value - temp_comp_scale) <= 1e-10) return 0;
  if (defer_temp_comp_scale) {
    QueueTempCompScaleChange(source, value);
    return 0;
  }
  previous_temp_comp_scale = temp_comp_scale;
  temp_comp_scale_changed = 1;
  temp_comp_scale = value;
  return 1;
}

void CProgramSettings::QueueTempCompScaleChange(CVTXcommand* source, double value) {
  deferred_scale_sources.push_back(source);
  deferred_scales.push_back(value);
}

double CProgramSettings::TakeTempCompScaleRatio() {
  if (!temp_comp_scale_changed) return 1.0;
  const double ratio = previous_temp_comp_scale != 0 ? temp_comp_scale / previous_temp_comp_scale : 1.0;
  previous_temp_comp_scale = temp_comp_scale;
  return ratio;
}
