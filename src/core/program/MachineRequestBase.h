#pragma once
// What the part program needs of a queued machine request. The request classes live
// with the machine command queue and derive from this; the program only walks the
// queue, tests and sets flag bits, starts requests and deletes them.
#include "geometry/core/Point3.h"
#include "platform/afx/WinTypes.h"

class CVTXcommand;
class CModalSettingsBase;

// Request flag bits. A test is true when any of the given bits is set.
enum : DWORD {
  WAIT_FOR_COMPLETION = 1,   // expects a completion call from the driver
  DONE = 2,
  STARTED = 4,
  HELD = 16,                 // started, waits for an outside event
  ON_OTHER_ARM = 32,         // relayed to the other arm of a two-arm setup
  STARTED_ON_OTHER_ARM = 64,
  PAUSE_BEFORE = 128,
};

// Request type codes that the execution loop tests.
enum : int {
  REQ_MANUAL_HIT = 1,
  REQ_READ_POSITION = 2,
  REQ_GO_MANUAL = 3,  // GoManual and GoClearancePlane
  REQ_MOVE_ABSOLUTE = 4,
  REQ_MOVE_RELATIVE = 5,
  REQ_MEASURE_POINT = 6,
  REQ_PAUSE_PROMPT = 7,
  REQ_END_CALLBACK = 8,
  REQ_MOVE_CIRCULAR = 9,
  REQ_MOVE_PH9 = 11,
  REQ_MANUAL_SCAN = 12,
  REQ_MOVE_ROTAB = 13,
  REQ_DCC_SCAN = 15,
  REQ_MOVE_ALL = 19,
  REQ_MOVE_TO_FOV = 28,
};

// The third completion value by which every receiver recognises a cancelled request.
constexpr double CANCELLED_MEASUREMENT = -9876.54;

class CMachineRequestBase {
 public:
  virtual ~CMachineRequestBase() = default;
  virtual int GetType() const = 0;
  // Calls the driver through the machine interface.
  virtual void Execute() = 0;
  // The completion call; the third value CANCELLED_MEASUREMENT completes it as cancelled.
  virtual void StorePoint(double a, double b, double c, double d, double e, double f) = 0;

  int TestFlag(DWORD bits) const { return (m_flags & bits) ? 1 : 0; }
  virtual void SetFlag(DWORD bits, int on) { m_flags = on ? (m_flags | bits) : (m_flags & ~bits); }
  DWORD GetFlags() const { return m_flags; }

  CMachineRequestBase* m_next = nullptr;
  CMachineRequestBase* m_prev = nullptr;
  CVTXcommand* m_command = nullptr;   // the command executing when the request was made
  CVTXcommand* m_feature = nullptr;   // the command it measures for
  CVTXcommand* m_hit = nullptr;       // the hit a ManualHit or MeasurePoint fills
  CModalSettingsBase* m_list = nullptr;  // the execute list whose queue holds it

  // ---- auto trigger (global helpers) ----
  CPoint3 m_vector{0.0, 0.0, 1.0};       // approach vector of a manual hit or measure point
  CVTXcommand* m_secondCommand = nullptr;  // the measured feature the hit is for, not owned
  // ---- end of auto trigger ----

 protected:
  DWORD m_flags = 0;
};
