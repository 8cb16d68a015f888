#include "core/settings/shell/ViewBar.h"

#include <QMainWindow>

#include "platform/afx/CArchive.h"

namespace {
SIZE SizeOf(const RECT& r) { return SIZE{r.right - r.left, r.bottom - r.top}; }
}  // namespace

void CViewBar::RememberPlace() {
  GetWindowRect(&m_state.saved);
  m_state.dockedBefore = IsFloating() ? 0 : 1;
  if (m_state.dockedBefore) {
    m_state.dockBarId = GetDockBarId();
    Float(m_state.saved);
  }
}

void CViewBar::ReturnToSavedPlace() {
  m_state.floating = SizeOf(m_state.saved);
  if (m_state.dockedBefore) DockTo(m_state.dockBarId, &m_state.saved);
  else Float(m_state.saved);
}

void CViewBar::ToggleMaximise(bool show, bool rectSaved) {
  if (m_state.maximised) {
    m_state.maximised = 0;
    m_state.hidden = 0;
    if (show) ShowBar(TRUE);
    ReturnToSavedPlace();
    return;
  }
  if (m_state.hidden) m_state.hidden = 0;
  else if (!IsFloating()) RememberPlace();
  else if (!rectSaved) GetWindowRect(&m_state.saved);
  const QRect client = Frame()->geometry();
  m_state.floating = SIZE{client.width(), client.height()};
  Float(RECT{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()});
  if (show) ShowBar(TRUE);
  m_state.maximised = 1;
}

void CViewBar::ToggleHide() {
  if (m_state.hidden) {
    m_state.hidden = 0;
    m_state.maximised = 0;
    ShowBar(TRUE);
    ReturnToSavedPlace();
    return;
  }
  if (m_state.maximised) m_state.maximised = 0;
  else if (IsFloating()) GetWindowRect(&m_state.saved);
  else RememberPlace();
  ShowBar(FALSE);
  m_state.hidden = 1;
}

void CViewBar::RestoreState(bool show) {
  if (m_state.hidden) {
    if (show) ShowBar(FALSE);
  } else if (m_state.maximised) {
    m_state.maximised = 0;
    ToggleMaximise(show, true);
  } else {
    m_state.floating = SizeOf(m_state.saved);
    if (IsFloating()) Float(m_state.saved);
    else DockTo(GetDockBarId(), &m_state.saved);
    if (show) ShowBar(TRUE);
  }
}

void CViewBar::Serialize(CArchive& ar) {
  if (ar.IsStoring() && (!IsFloating() || (!m_state.hidden && !m_state.maximised))) GetWindowRect(&m_state.saved);
  m_state.Serialize(ar);
}
