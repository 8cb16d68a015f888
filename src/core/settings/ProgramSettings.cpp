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
