#include "platform/ui/CDocument.h"

#include <algorithm>

#include "platform/win/CWnd.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument() = default;

void CDocument::SetTitle(LPCTSTR title) { m_strTitle = title ? title : L""; }

BOOL CDocument::OnNewDocument() {
  m_bModified = FALSE;
  return TRUE;
}

void CDocument::OnCloseDocument() {
  // A view that destroys its window leaves the list itself; work on a copy.
  const std::vector<CWnd*> views = m_views;
  for (CWnd* view : views) {
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end()) continue;
    RemoveView(view);
    if (view->GetSafeHwnd()) view->DestroyWindow();
  }
  if (m_bAutoDelete) delete this;
}

BOOL CDocument::CanCloseFrame(CWnd*) { return SaveModified(); }

void CDocument::Serialize(CArchive&) {}

void CDocument::AddView(CWnd* view) {
  if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
}

void CDocument::RemoveView(CWnd* view) { m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end()); }
