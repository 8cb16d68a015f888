#include "core/callbacks/ProbeKinds.h"

#include <unistd.h>

#include "core/helpers/ProgramPaths.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/StringHelpers.h"

namespace {

const DWORD kStripeBits = 0x1000000 | 0x2000000 | 0x4000000;

struct Caches {
  int driverFile = -1;  // -1 not yet asked
  int vision = -1;
  int visionModel = 0;
  int nonContact = -1;
  int family = 0;
};
Caches g_caches;

bool TipType(CVTXpart_program* program, int arm, DWORD* type) {
  return program && ProbeKindServices().ActiveTipType && ProbeKindServices().ActiveTipType(program, arm, type);
}

}  // namespace

CProbeKindServices& ProbeKindServices() {
  static CProbeKindServices services;
  return services;
}

void ResetMachineKindCaches() { g_caches = Caches(); }

unsigned ProbeKindOfTipType(DWORD t, bool visionMachine, bool armContactFlag) {
  if (visionMachine && (t & 0x10000)) return PROBE_VISION;
  if (t & 0x800) return PROBE_WQ735;
  if ((t & 0x20000) && !(t & kStripeBits)) return PROBE_LASER_SPOT;
  if (t & kStripeBits) return PROBE_LASER_STRIPE;
  if (t & 0x20) return PROBE_CONTACT_TRIGGER;
  return armContactFlag ? PROBE_CONTACT_FLAGGED : PROBE_CONTACT;
}

int IsWQ735Probe(CVTXpart_program* program, int arm) {
  DWORD t = 0;
  return TipType(program, arm, &t) && (t & 0x800) ? 1 : 0;
}

int IsVisionProbe(CVTXpart_program* program, int arm) {
  if (!IsVisionMachine(program, false, false)) return 0;
  DWORD t = 0;
  return TipType(program, arm, &t) && (t & 0x10000) ? 1 : 0;
}

int IsLaserSpotProbe(CVTXpart_program* program, int arm) {
  DWORD t = 0;
  return TipType(program, arm, &t) && (t & 0x20000) && !(t & kStripeBits) ? 1 : 0;
}

int IsLaserStripeProbe(CVTXpart_program* program, int arm) {
  DWORD t = 0;
  return TipType(program, arm, &t) && (t & kStripeBits) ? 1 : 0;
}

int IsVisionMachine(CVTXpart_program*, bool requireDriverFile, bool requireModel) {
  if (requireDriverFile) {
    if (g_caches.driverFile < 0) {
      const CString path = GetAppPath() + L"/interfac.so";
      g_caches.driverFile = ::access(AfxWideToUtf8(path.GetString()).c_str(), F_OK) == 0 ? 1 : 0;
    }
    if (!g_caches.driverFile) return 0;
  }
  if (g_caches.vision < 0) {
    int model = 0;
    g_caches.vision = ProbeKindServices().VisionMachine && ProbeKindServices().VisionMachine(&model) ? 1 : 0;
    g_caches.visionModel = model;
  }
  if (!g_caches.vision) return 0;
  return !requireModel || g_caches.visionModel == 13 ? 1 : 0;
}

int HasNonContactSensor(bool requireFamily) {
  if (g_caches.nonContact < 0) {
    int family = 0;
    g_caches.nonContact = ProbeKindServices().NonContactSensor && ProbeKindServices().NonContactSensor(&family) ? 1 : 0;
    g_caches.family = family;
  }
  if (!g_caches.nonContact) return 0;
  return !requireFamily || g_caches.family == 22 ? 1 : 0;
}

unsigned GetActiveProbeType(CVTXpart_program* program, int arm, bool recompute, bool raw) {
  unsigned* cache = program && ProbeKindServices().ProbeKindCache ? ProbeKindServices().ProbeKindCache(program, arm) : nullptr;
  if (!cache) return 0;
  if (recompute) {
    DWORD t = 0;
    if (!TipType(program, arm, &t)) {
      *cache = PROBE_NONE;
    } else {
      const bool flag = ProbeKindServices().ArmContactFlag && ProbeKindServices().ArmContactFlag(program, arm);
      *cache = ProbeKindOfTipType(t, IsVisionMachine(program, false, false) != 0, flag);
    }
  }
  const unsigned kind = *cache;
  if (!raw && kind >= 1 && kind <= 4) return PROBE_CONTACT_ANY;
  return kind;
}

CString GetActiveProbeTypeName(CVTXpart_program* program, int arm) {
  CString name;
  switch (GetActiveProbeType(program, arm, true, true)) {
    case PROBE_CONTACT_TRIGGER: name.LoadString(5149); break;
    case PROBE_CONTACT: name.LoadString(5150); break;
    case PROBE_CONTACT_FLAGGED: name.LoadString(5148); break;
    case PROBE_VISION: name.LoadString(5157); break;
    case PROBE_WQ735: name.LoadString(5156); break;
    case PROBE_LASER_STRIPE: name = S_PROBE_NONCONTACT_LASER + L" (-)"; break;
    case PROBE_LASER_SPOT: name = S_PROBE_NONCONTACT_LASER + L" (.)"; break;
    default:
      name.LoadString(5839);
      name.MakeUpper();
      break;
  }
  return name;
}
