#include "platform/win/CWinApp.h"

#include <atomic>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
std::atomic<CWinApp*> g_app{nullptr};
}  // namespace

CWinApp::CWinApp() {
  CWinApp* none = nullptr;
  g_app.compare_exchange_strong(none, this);   // the first one constructed is the application
}

CWinApp::~CWinApp() {
  CWinApp* self = this;
  g_app.compare_exchange_strong(self, nullptr);
}

BOOL CWinApp::OnIdle(LONG lCount) {
  if (lCount <= 1) CWinThread::OnIdle(lCount);
  return lCount < 1;
}

CWinApp* AfxGetApp() { return g_app.load(); }
