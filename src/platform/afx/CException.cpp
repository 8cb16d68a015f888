#include "platform/afx/CException.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

IMPLEMENT_DYNAMIC(CException, CObject)

namespace {

std::mutex g_reporterMutex;
AfxErrorReporter& Reporter() {
  static AfxErrorReporter reporter;
  return reporter;
}

}  // namespace

void AfxSetErrorReporter(AfxErrorReporter reporter) {
  std::lock_guard<std::mutex> lock(g_reporterMutex);
  Reporter() = std::move(reporter);
}

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  const CString text = MessageText();
  if (lpszError == nullptr || nMaxError == 0) return text.IsEmpty() ? FALSE : TRUE;
  const UINT n = std::min<UINT>(static_cast<UINT>(text.GetLength()), nMaxError - 1);
  for (UINT i = 0; i < n; ++i) lpszError[i] = text.GetString()[i];
  lpszError[n] = 0;
  return text.IsEmpty() ? FALSE : TRUE;
}

int CException::ReportError(UINT nType, UINT nMessageID) const {
  CString text;
  constexpr UINT kMax = 1024;
  GetErrorMessage(text.GetBuffer(kMax), kMax);
  text.ReleaseBuffer();
  if (text.IsEmpty() && nMessageID != 0) text.LoadString(nMessageID);
  if (text.IsEmpty()) text = L"An unexpected error has occurred.";
  AfxErrorReporter reporter;
  {
    std::lock_guard<std::mutex> lock(g_reporterMutex);
    reporter = Reporter();
  }
  if (reporter) return reporter(text, nType);
  std::fprintf(stderr, "%s\n", text.ToUtf8().c_str());
  return 0;
}
