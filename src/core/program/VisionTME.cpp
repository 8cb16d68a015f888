#include "core/program/VisionTME.h"

#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"

int CVisionTME::IsActive() const {
  // The vision hardware layer of the arm-1 machine is not part of this build.
  return 0;
}

int CVisionTME::Begin() {
  const int active = IsActive();
  if (active) PendingChanges = 0;
  return active;
}

void CVisionTME::Serialize(CArchive& ar) {
  const int s = GetPRGSchema(Program);
  if (!((s >= 858 && s <= 899) || s >= 953)) return;
  const int marker = Program ? Program->MachineStateMarker : 0;
  if (ar.IsStoring()) {
    ar << static_cast<int>(marker ? IsActive() : (VisionSupportCount > 0 ? 1 : 0));
    return;
  }
  int value = 0;
  ar >> value;
  Enabled = value && marker ? 1 : 0;
}

int ComputeLampSectorColors(int lampIndex, DWORD* colours, int capacity, int defaultIntensity) {
  if (lampIndex < 0 || !colours || capacity < 1) return 0;
  // Without illumination data: white, one colour from the default intensity.
  const int level = defaultIntensity > 100 ? 100 : defaultIntensity;
  const double factor = 255.0 / 100.0;
  const DWORD c = static_cast<DWORD>(static_cast<int>(level * factor)) & 0xFF;
  colours[0] = c | c << 8 | c << 16;
  return 1;
}
