#pragma once
// What kind of machine the program runs on and what kind of probe is active on an arm.
// The probe kind comes from the tip-type bits of the active tip. For the arm, -1 means
// the program's current execute list, 1 to 4 that arm's list; every probe query is 0
// without a program, list, active LOAD PROBE command or active tip.
#include "platform/afx/CString.h"
#include "platform/afx/WinTypes.h"

class CVTXpart_program;

// Probe kind codes.
enum : unsigned {
  PROBE_NONE = 0,
  PROBE_CONTACT_TRIGGER = 1,  // the tip type has 0x20
  PROBE_CONTACT_FLAGGED = 4,  // the program's per-arm contact flag
  PROBE_CONTACT = 2,
  PROBE_CONTACT_ANY = 7,      // the merged contact kinds
  PROBE_VISION = 8,
  PROBE_WQ735 = 16,
  PROBE_LASER_STRIPE = 32,
  PROBE_LASER_SPOT = 64,
};

int IsWQ735Probe(CVTXpart_program* program, int arm);
int IsVisionProbe(CVTXpart_program* program, int arm);
int IsLaserSpotProbe(CVTXpart_program* program, int arm);
int IsLaserStripeProbe(CVTXpart_program* program, int arm);
// 1 on a vision machine (with the driver file present when asked; of model 13 when
// asked). Cached after the first call.
int IsVisionMachine(CVTXpart_program* program, bool requireDriverFile, bool requireModel);
// 1 when a non-contact sensor is configured (of family 22 when asked). Cached.
int HasNonContactSensor(bool requireFamily);
// With recompute the kind is worked out and cached in the execute list; otherwise the
// cached kind. Unless raw, the contact kinds read 7.
unsigned GetActiveProbeType(CVTXpart_program* program, int arm, bool recompute, bool raw);
CString GetActiveProbeTypeName(CVTXpart_program* program, int arm);

// The kind the tip-type bits give (vision only on a vision machine).
unsigned ProbeKindOfTipType(DWORD tipType, bool visionMachine, bool armContactFlag);

// What the queries read of the execute lists, the tips and the configuration.
struct CProbeKindServices {
  // The active tip's type bits on the arm's list; false without list, probe or tip.
  // Empty: false. Provided by: the probe data.
  bool (*ActiveTipType)(CVTXpart_program* program, int arm, DWORD* tipType) = nullptr;
  // The program's per-arm contact flag.
  // Empty: 0. Provided by: the part program.
  int (*ArmContactFlag)(CVTXpart_program* program, int arm) = nullptr;
  // The list's cached probe kind; null without a list.
  // Empty: null. Provided by: the execution list.
  unsigned* (*ProbeKindCache)(CVTXpart_program* program, int arm) = nullptr;
  // The configuration: a vision machine with its model, a non-contact sensor with its
  // family.
  // Empty: false. Provided by: the live image and vision.
  bool (*VisionMachine)(int* model) = nullptr;
  // Empty: false. Provided by: the laser sensors.
  bool (*NonContactSensor)(int* family) = nullptr;
};
CProbeKindServices& ProbeKindServices();
// Forgets the configuration caches (a new configuration, and tests).
void ResetMachineKindCaches();
