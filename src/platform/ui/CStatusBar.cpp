#include "platform/ui/CStatusBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "platform/ui/CDialog.h"

CStatusBar::CStatusBar() {
  AfxEnsureWidgetsApplication();
  m_bar = new QStatusBar;
  m_bar->setSizeGripEnabled(true);
}

CStatusBar::~CStatusBar() { delete m_bar.data(); }

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  for (Pane& pane : m_panes) {
    delete pane.label;
    delete pane.progress;
  }
  m_panes.clear();
  if (count < 0 || (count > 0 && !ids)) return FALSE;
  for (int i = 0; i < count; ++i) {
    Pane pane;
    pane.id = ids[i];
    pane.style = i == 0 ? SBPS_NOBORDERS | SBPS_STRETCH : SBPS_NORMAL;
    pane.label = new QLabel(m_bar);
    pane.label->setObjectName(QStringLiteral("pane%1").arg(i));
    pane.label->setIndent(3);
    pane.progress = new QProgressBar(m_bar);
    pane.progress->setTextVisible(false);
    pane.progress->setMaximumHeight(14);
    pane.progress->hide();
    if (i == 0) {
      m_bar->addWidget(pane.label, 1);
      m_bar->addWidget(pane.progress, 0);
    } else {
      m_bar->addPermanentWidget(pane.label, 0);
      m_bar->addPermanentWidget(pane.progress, 0);
    }
    m_panes.push_back(pane);
    ApplyStyle(m_panes.back());
  }
  return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].id == id) return static_cast<int>(i);
  return -1;
}

UINT CStatusBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[index].id : 0;
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text) {
  if (index < 0 || index >= GetCount()) return FALSE;
  Pane& pane = m_panes[index];
  pane.text = text ? text : L"";
  pane.label->setText(QString::fromWCharArray(pane.text.GetString()));
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[index].text : CString();
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= GetCount()) return;
  Pane& pane = m_panes[index];
  pane.id = id;
  pane.style = style;
  pane.width = width;
  ApplyStyle(pane);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  id = 0;
  style = 0;
  width = 0;
  if (index < 0 || index >= GetCount()) return;
  id = m_panes[index].id;
  style = m_panes[index].style;
  width = m_panes[index].width;
}

UINT CStatusBar::GetPaneStyle(int index) const { return index >= 0 && index < GetCount() ? m_panes[index].style : 0; }

void CStatusBar::SetPaneStyle(int index, UINT style) {
  if (index < 0 || index >= GetCount()) return;
  m_panes[index].style = style;
  ApplyStyle(m_panes[index]);
}

void CStatusBar::ApplyStyle(Pane& pane) const {
  const bool stretch = (pane.style & SBPS_STRETCH) != 0;
  pane.label->setFrameShape((pane.style & SBPS_NOBORDERS) ? QFrame::NoFrame : QFrame::StyledPanel);
  pane.label->setFrameShadow((pane.style & SBPS_POPOUT) ? QFrame::Raised : QFrame::Sunken);
  pane.label->setEnabled((pane.style & SBPS_DISABLED) == 0);
  if (!stretch && pane.width > 0) {
    // The width is the text room; the frame and indent come on top of it.
    pane.label->setFixedWidth(pane.width + 8);
    pane.progress->setFixedWidth(pane.width + 8);
  }
  // A pane of width 0 that does not stretch is not shown.
  pane.label->setVisible(pane.progress->isHidden() && (stretch || pane.width > 0));
}

void CStatusBar::SetPaneProgress(int index, int position, int range) {
  if (index < 0 || index >= GetCount()) return;
  Pane& pane = m_panes[index];
  if (range <= 0) {
    pane.progress->hide();
    ApplyStyle(pane);
    return;
  }
  pane.progress->setRange(0, range);
  pane.progress->setValue(position < 0 ? 0 : position > range ? range : position);
  pane.label->hide();
  pane.progress->show();
}

int CStatusBar::GetPaneProgress(int index) const {
  if (index < 0 || index >= GetCount() || m_panes[index].progress->isHidden()) return -1;
  return m_panes[index].progress->value();
}

void CStatusBar::ShowBar(BOOL show) { m_bar->setVisible(show != FALSE); }

BOOL CStatusBar::IsBarVisible() const { return m_bar->isHidden() ? FALSE : TRUE; }
