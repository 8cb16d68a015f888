#pragma once
// Texts that stand in a tip's calibration date and time when it holds no calibration,
// and whether tip ids carry wrist angles.
#include "platform/afx/CString.h"

class CVTXpart_program;
class CVTXload_probes;

// A tip whose calibration was discarded.
CString NominalResetMarker();
// A tip that was never qualified.
CString UncalibratedMarker();

// Whether the program's settings say the machine has an indexable wrist head (tip ids
// then carry the angles). The settings layer registers the answer; without it the
// probe's own tree decides: a wrist head is a tree with a joint.
struct CProbeSettingsServices {
  // Empty: false. Provided by: the external devices.
  bool (*HasWristHead)(CVTXpart_program* program) = nullptr;
  // The current arm's machine has a wrist calibration in use (new wrist positions then
  // inherit the calibration date of the tip they are made from). None without it.
  // Empty: false. Provided by: the external devices.
  bool (*WristCalibrationInUse)(CVTXpart_program* program) = nullptr;
};
CProbeSettingsServices& ProbeSettingsServices();
bool WristHeadInForce(CVTXpart_program* program, CVTXload_probes* probe);
