#include "SOURCE/MAINFRM/ChildTabbedFrame.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

#include "SOURCE/MAINFRM/CommandIcons.h"
#include "SOURCE/MAINFRM/FrameServices.h"
#include "core/program/part_program.h"
#include "SOURCE/MAINFRM/FrameCommands.h"
#include "platform/afx/CString.h"

namespace {

// The window of each program. It outlives every frame: frames may go in static
// destruction.
std::map<const CVTXpart_program*, CChildTabbedFrameCadLiv*>& Frames() {
  static auto* frames = new std::map<const CVTXpart_program*, CChildTabbedFrameCadLiv*>;
  return *frames;
}

constexpr UINT kTitlePrefix = 3585;
constexpr UINT kRoleTexts[CChildTabbedFrameCadLiv::kRoles] = {1422, 4199, 0};

QString RoleText(int role) {
  if (role == 2) return QStringLiteral("Laser View");
  return QString::fromWCharArray(AfxLoadString(kRoleTexts[role]).GetString());
}

}  // namespace

BEGIN_MESSAGE_MAP(CChildTabbedFrameCadLiv, CMDIChildWnd)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CChildTabbedFrameCadLiv::CChildTabbedFrameCadLiv(CMDIFrameWnd* frame, CVTXpart_program* program, bool liveImageTab)
    : CMDIChildWnd(frame, CString()), m_pProgram(program) {
  m_strTitlePrefix = AfxLoadString(kTitlePrefix);
  Frames()[program] = this;
  Create();
  m_tabs = new QTabWidget;
  m_tabs->setTabPosition(QTabWidget::South);
  m_tabs->setDocumentMode(true);
  m_tabs->setObjectName(QStringLiteral("programTabs"));
  SetClientWidget(m_tabs);
  AddViewTab(0);
  if (liveImageTab) AddViewTab(1);
  QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int) { OnTabSelChange(); });
  Window()->setWindowIcon(CommandIcon(ID_MEASURE_PLANE));
  UpdateTitle();
  Window()->resize(900, 600);
}

CChildTabbedFrameCadLiv::~CChildTabbedFrameCadLiv() {
  const auto it = Frames().find(m_pProgram);
  if (it != Frames().end() && it->second == this) Frames().erase(it);
}

CChildTabbedFrameCadLiv* CChildTabbedFrameCadLiv::OfProgram(const CVTXpart_program* program) {
  const auto it = Frames().find(program);
  return it == Frames().end() ? nullptr : it->second;
}

void CChildTabbedFrameCadLiv::UpdateTitle() {
  CString name = m_pProgram ? m_pProgram->GetNameWithExtension() : CString();
  SetWindowText(m_strTitlePrefix.IsEmpty() ? name : m_strTitlePrefix + L" " + name);
}

int CChildTabbedFrameCadLiv::AddViewTab(int role) {
  if (role < 0 || role >= kRoles || m_nRoleTab[role] >= 0) return -1;
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("viewPage%1").arg(role));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  // The view area is the graphics background until a view fills it.
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, QColor(0x2b, 0x33, 0x3d));
  page->setPalette(palette);
  if (FrameServices().CreateProgramView)
    m_views[role] = FrameServices().CreateProgramView(m_pProgram, role, this, page);
  const int tab = m_tabs->addTab(page, RoleText(role));
  m_nRoleTab[role] = tab;
  if (tab == m_tabs->currentIndex()) SetActiveView(m_views[role]);
  return tab;
}

void CChildTabbedFrameCadLiv::OnTabSelChange() {
  const int role = GetActiveRole();
  SetActiveView(m_views[role]);
}

int CChildTabbedFrameCadLiv::TabCount() const { return m_tabs ? m_tabs->count() : 0; }

bool CChildTabbedFrameCadLiv::SelectTabByRole(int role, bool force) {
  if (role < 0 || role >= kRoles || m_nRoleTab[role] < 0 || m_nRoleTab[role] >= TabCount()) return true;
  if (!force && GetActiveRole() == role) return true;
  m_tabs->setCurrentIndex(m_nRoleTab[role]);
  OnTabSelChange();
  return m_tabs->currentIndex() == m_nRoleTab[role];
}

int CChildTabbedFrameCadLiv::RoleOfTab(int tab) const {
  if (tab >= 0 && tab == m_nRoleTab[2]) return 2;
  if (tab >= 0 && tab == m_nRoleTab[1]) return 1;
  return 0;
}

int CChildTabbedFrameCadLiv::GetActiveRole() const { return m_tabs ? RoleOfTab(m_tabs->currentIndex()) : 0; }

bool CChildTabbedFrameCadLiv::HasRoleTab(int role) const {
  return role >= 0 && role < kRoles && m_nRoleTab[role] > 0;
}

void CChildTabbedFrameCadLiv::EnableRoleTab(int role, bool enable) {
  if (role >= 0 && role < kRoles && m_nRoleTab[role] >= 0) m_tabs->setTabEnabled(m_nRoleTab[role], enable);
}

bool CChildTabbedFrameCadLiv::IsRoleTabEnabled(int role) const {
  return role >= 0 && role < kRoles && m_nRoleTab[role] >= 0 && m_tabs->isTabEnabled(m_nRoleTab[role]);
}

void CChildTabbedFrameCadLiv::ShowSecondView(int role, bool show) {
  if (role != 1 && role != 2) return;
  if (show) {
    AddViewTab(role);
    return;
  }
  const int tab = m_nRoleTab[role];
  if (tab <= 0) return;
  if (m_tabs->currentIndex() == tab) SelectTabByRole(0, true);
  QWidget* page = m_tabs->widget(tab);
  m_tabs->removeTab(tab);
  delete page;
  m_views[role] = nullptr;
  for (int& t : m_nRoleTab)
    if (t > tab) --t;
  m_nRoleTab[role] = -1;
}

void CChildTabbedFrameCadLiv::OnClose() {
  // The program's window stays while the program is open: closing it closes the
  // program through the application's close command.
  if (CWnd* main = GetParent()) main->PostMessage(WM_COMMAND, ID_FILE_CLOSE_PROGRAM, 0);
}
