#pragma once
// The machine object of one arm: a hidden window whose execute-next message and
// execute-list timers drive the program's execution loop, and the link to the driver.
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
