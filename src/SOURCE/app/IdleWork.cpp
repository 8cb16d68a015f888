// Idle-time work and message pre-translation of the application object.
#include "SOURCE/app/VeltrixlApp.h"

BOOL CVeltrixlApp::OnIdle(LONG lCount) { return CWinApp::OnIdle(lCount); }

BOOL CVeltrixlApp::PreTranslateMessage(MSG* pMsg) { return CWinApp::PreTranslateMessage(pMsg); }
