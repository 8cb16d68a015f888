#pragma once
// The machine object of one arm: a hidden window whose execute-next message and
// execute-list timers drive the program's execution loop, and the link to the driver.
#include "core/helpers/MachineListLink.h"
#include "core/program/MachineInterfaceBase.h"
#include "platform/afx/CString.h"
#include "platform/win/CWnd.h"

class CMachineDriver;
class CModalSettings;
class CVTXinterface;

// The execute-next message; lParam is the execute list.
constexpr UINT WM_EXECUTE_NEXT = WM_USER + 259;

class CMachineInterface : public CWnd, public CMachineInterfaceBase {
 public:
  // requestedArm below 1 takes the program's first free arm slot; the interface
  // belongs to the given program (the first program when none is given).
  CMachineInterface(CVTXpart_program* program, const CString& name, int requestedArm, int secondArm);
  ~CMachineInterface() override;

  void SendWaitEnd() override;
  CMachineRequestBase* GetCurrentRequest() override { return m_currentRequest; }
  void DeleteAlternateRequests(CVTXcommand* feature) override;

  // Not owned; null means offline (requests complete at once).
  void SetDriver(CMachineDriver* driver) { m_driver = driver; }
  CMachineDriver* GetDriver() const { return m_driver; }
  // Hands a started request to the driver.
  void ExecuteRequest(CVTXinterface* request);
  // The handler of the execute-next message and of the lists' timer ticks.
  void OnExecuteNext(CModalSettings* list);
  const CString& GetName() const { return m_name; }

  // The timer period of an execute list, in ms.
  static UINT ListTimerPeriod(const CModalSettings* list);

  // ---- machine kinds and selection (global helpers) ----
  // Joins the global list of machine objects for the object's life.
  CMachineListLink MachineLink{this};
  int ArmKind = 0;             // portable-arm kind word, 0 for none
  int TrackerKind = 0;         // laser-tracker kind word, 0 for none
  int MultiArmConnection = 0;  // multiple-arm connection type: 0 for arm 1 and off-line objects
  int RemoteSlave = 0;         // the object drives the remote slave of an arm link
  int MachineNumber = -1;      // below 1: off line
  int SensorMounts = 1;
  CString DriverVersionText;   // reported by the bound driver
  CString ProbeFileName;       // the probe file the machine works with
  // The bound driver's version text; arm 1's machine object answers for an object
  // without a driver.
  CString GetDriverVersion() const;
  // ---- end of machine kinds and selection ----

 protected:
  LRESULT OnExecuteNextMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_name;
  CMachineDriver* m_driver = nullptr;
  CMachineRequestBase* m_currentRequest = nullptr;
  int m_requestCount = 0;
};

// The machine interface whose window runs the program's execute lists (arm 1's).
CMachineInterface* MachineInterfaceOf(CVTXpart_program* program, int arm);
