#pragma once

// The application object: the GUI thread's object, one per process. Constructing it
// makes it the application that AfxGetApp returns; destroying it ends that.

#include "platform/win/CWinThread.h"

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  CWinApp();
  ~CWinApp() override;

  // The framework's idle result: count 0 does the thread's idle work and asks for
  // one more call, count 1 ends idle processing.
  BOOL OnIdle(LONG lCount) override;
};
