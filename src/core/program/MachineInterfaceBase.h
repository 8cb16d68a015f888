#pragma once
// What the part program needs of the machine object of one arm. The machine interface
// lives with its own folder and derives from this.
#include "geometry/core/Transform.h"
#include "platform/afx/CString.h"

class CMachineRequestBase;
class CVTXpart_program;

class CMachineInterfaceBase {
 public:
  virtual ~CMachineInterfaceBase() = default;
  // Tells the machine that the queued motion is complete.
  virtual void SendWaitEnd() = 0;
  // The request the machine works on now (null when none).
  virtual CMachineRequestBase* GetCurrentRequest() { return nullptr; }
  // Deletes the alternate-list requests of a feature (all of them for null).
  virtual void DeleteAlternateRequests(class CVTXcommand* feature) {}
  virtual int GetArmNumber() const { return m_arm; }
  // The controller's answer to a capability query (number, 0); a machine without a
  // loaded, online driver is offline and answers 1.
  virtual int QueryCapability(int /*number*/, int /*argument*/) { return 1; }
  // The travel limits X plus, X minus, Y plus, Y minus, Z plus and Z minus in program
  // units; 0 when the machine does not know them (the values are then left alone).
  virtual int GetMachineLimits(double /*limits*/[6]) { return 0; }
  // The arm's current position in program units; 0 when unknown.
  virtual int GetCurrentPosition(CPoint3& /*position*/) { return 0; }
  virtual void SetPartProgram(CVTXpart_program* program) { m_program = program; }
  // Passes a custom command with integer and double inputs to the driver; the driver
  // may hand back arrays in the four output places, which the caller frees with
  // delete[]. Answers the driver's result; 0 without a driver.
  virtual int ExecuteCustomCommand(int number, const int* ints, int intCount, const double* doubles, int doubleCount,
                                   int** outInts, int* outIntCount, double** outDoubles, int* outDoubleCount) {
    return 0;
  }
  CVTXpart_program* GetPartProgram() const { return m_program; }
  int IsSecondMachine() const { return m_secondMachine; }

  // The arm's active tip while the program learns, not owned.
  class CVTXtip_data* ActiveTip = nullptr;
  // The relocation of a portable arm that has been moved (leapfrogged).
  CTransform LeapfrogTransform;
  // The main frame's remembered list selection for this machine (reset when the
  // lists are refilled).
  int ListIndex = -1;
  CString ListText;
  // A laser tracker's session is open (the tracker window's state).
  int TrackerState = 0;

 protected:
  CVTXpart_program* m_program = nullptr;  // the program it belongs to, not owned
  int m_arm = 0;
  int m_secondMachine = 0;
};
