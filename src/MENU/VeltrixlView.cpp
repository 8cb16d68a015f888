#include "MENU/VeltrixlView.h"

#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <map>

#include "MENU/VeltrixlDoc.h"
#include "SOURCE/DocumentFrameServices.h"
#include "core/command/command.h"
#include "core/helpers/MachineKinds.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/CCmdUI.h"
#include "platform/win/Messages.h"
#include "suite/PLOTKIT/CGDispData.h"
#include "suite/PLOTKIT/CGDispView.h"

IMPLEMENT_DYNAMIC(CVeltrixlView, CView)

namespace {

std::map<const CVTXpart_program*, CVeltrixlView*>& Views() {
  static std::map<const CVTXpart_program*, CVeltrixlView*> views;
  return views;
}

// The graphics lists of features and hits, and the probe lists of arms 1 and 2 that
// stay out of the bounding box.
constexpr int kFeatureList = 0;
constexpr int kHitList = 1;

// The widget that shows the library's drawing of the program.
class CGraphicsWidget : public QWidget {
 public:
  CGraphicsWidget(CVeltrixlView* view, QWidget* parent) : QWidget(parent), m_view(view) {
    setMinimumSize(64, 48);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
  }
  void Forget() { m_view = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    HBITMAP picture = m_view ? m_view->DrawToBitmap() : nullptr;
    if (!picture) {
      painter.fillRect(rect(), Qt::black);
      return;
    }
    painter.drawImage(0, 0, ImageOfBitmap(picture));
    DeleteObject(picture);
  }
  void resizeEvent(QResizeEvent*) override {
    if (m_view && m_view->Library()) m_view->Library()->MoveWindow(width(), height());
  }

 private:
  CVeltrixlView* m_view;  // not owned; cleared when the view goes first
};

int PortableDefault(int portable, int other) { return IsPortableMachine() ? portable : other; }

CString OptionKey(UINT id) { return AfxLoadString(id); }

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CVeltrixlView, CView)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_COMMAND(101, &CVeltrixlView::OnScaleToFit)
  ON_COMMAND(124, &CVeltrixlView::OnEndTextEdit)
  ON_COMMAND(125, &CVeltrixlView::OnToggleHits)
  ON_COMMAND(8511, &CVeltrixlView::OnRotationMode)
  ON_COMMAND(8615, &CVeltrixlView::OnInformation)
  ON_UPDATE_COMMAND_UI(5616, &CVeltrixlView::OnUpdateViewExists)
  ON_UPDATE_COMMAND_UI(8511, &CVeltrixlView::OnUpdateViewExists)
  ON_UPDATE_COMMAND_UI(8615, &CVeltrixlView::OnUpdateViewExists)
END_MESSAGE_MAP()
// clang-format on

CVeltrixlView::CVeltrixlView(CVTXpart_program* program) : m_program(program) {
  if (m_program) Views()[m_program] = this;
}

CVeltrixlView::~CVeltrixlView() {
  if (auto* widget = static_cast<CGraphicsWidget*>(Widget())) widget->Forget();
  if (m_program) {
    auto it = Views().find(m_program);
    if (it != Views().end() && it->second == this) Views().erase(it);
    if (m_program->GraphicsView == m_library.get()) m_program->GraphicsView = nullptr;
  }
}

CVeltrixlView* CVeltrixlView::Create(CVTXpart_program* program, QWidget* page) {
  if (!program) return nullptr;
  auto* view = new CVeltrixlView(program);
  if (!view->CreateEx(0, nullptr, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, 0)) {
    delete view;
    return nullptr;
  }
  auto* widget = new CGraphicsWidget(view, page);
  view->SetWidget(widget, page == nullptr);
  if (page && page->layout()) page->layout()->addWidget(widget);
  // The window goes with its widget when the frame's page is destroyed first.
  QPointer<QWidget> guard(widget);
  QObject::connect(widget, &QObject::destroyed, [view, program] {
    auto it = Views().find(program);
    if (it != Views().end() && it->second == view && view->GetSafeHwnd()) view->DestroyWindow();
  });
  view->InitializeDisplay();
  if (view->Library()) view->Library()->MoveWindow(widget->width(), widget->height());
  view->AttachDocument(CVeltrixlDoc::ForProgram(program));
  return view;
}

CVeltrixlView* CVeltrixlView::ForProgram(const CVTXpart_program* program) {
  auto it = Views().find(program);
  return it == Views().end() ? nullptr : it->second;
}

HBITMAP CVeltrixlView::DrawToBitmap() const {
  return m_library && Widget() ? m_library->DrawToBitmap(Widget()->width()) : nullptr;
}

void CVeltrixlView::InitializeDisplay() {
  CVTXpart_program* p = m_program;
  if (!p) return;
  if (!p->GraphicsView && p->GetDisplayData()) {
    const CString section = OptionKey(3020);
    const COLORREF screen = VTXGetProfileInt(section, OptionKey(3114), PortableDefault(0xFF8000, 0xC0C0C0));
    const COLORREF screen2 = VTXGetProfileInt(section, L"ColorScreen2", 0xFFFFFF);
    const int gradient = VTXGetProfileInt(section, L"ColorScreenGradient", PortableDefault(1, 0));
    const COLORREF mouseOver = VTXGetProfileInt(section, L"ColorMouseOverHighlight", 0xFFFF);
    const COLORREF highlight = VTXGetProfileInt(section, OptionKey(3115), 0xFF);
    const COLORREF text = VTXGetProfileInt(section, OptionKey(3116), 0);
    const COLORREF grid = VTXGetProfileInt(section, L"Color3DGrid", 0xFFFFFF);
    const COLORREF fov = VTXGetProfileInt(section, L"ColorVisionFOV", 0xFF00);
    const int cursor = VTXGetProfileInt(section, L"CursorMouseOverHighlight", 3);
    const int animation = VTXGetProfileInt(section, OptionKey(3120), 1);
    const CString fontName = VTXGetProfileString(section, OptionKey(3125), L"Arial");
    int fontHeight = VTXGetProfileInt(section, OptionKey(3126), PortableDefault(12, 7));
    const int fontWeight = VTXGetProfileInt(section, OptionKey(3127), 400);

    m_library = std::make_unique<CGDispView>(p->GetDisplayData());
    // All five tested colours 0: the library keeps its own.
    if (screen || highlight || text || grid || fov)
      m_library->SetDefaultColors(screen, screen2, gradient, mouseOver, highlight, text, grid, fov);
    m_library->SetDefaultCursor(cursor);
    m_library->SetDefaultProbeColor(animation);
    if (fontHeight > 0) {
      const QScreen* display = Widget() ? Widget()->screen() : nullptr;
      const double dpi = display ? display->logicalDotsPerInchY() : 96.0;
      fontHeight = -static_cast<int>(fontHeight * dpi / 72.0);
    }
    if (fontHeight > -34 && fontHeight < -6 && fontName.GetLength() > 3)
      m_library->SetFont(fontName, fontHeight, fontWeight);
    p->GraphicsView = m_library.get();
  }
}

void CVeltrixlView::SaveDisplaySettings() {
  if (!m_library) return;
  const CString section = OptionKey(3020);
  VTXWriteProfileInt(section, OptionKey(3114), static_cast<int>(m_library->GetBackgroundColor()));
  VTXWriteProfileInt(section, L"ColorScreen2", static_cast<int>(m_library->GetScreenColor2()));
  VTXWriteProfileInt(section, L"ColorScreenGradient", m_library->GetGradient());
  VTXWriteProfileInt(section, L"ColorMouseOverHighlight", static_cast<int>(m_library->GetMouseOverColor()));
  VTXWriteProfileInt(section, OptionKey(3115), static_cast<int>(m_library->GetHighlightColor()));
  VTXWriteProfileInt(section, OptionKey(3116), static_cast<int>(m_library->GetTextColor()));
  VTXWriteProfileInt(section, OptionKey(3120), m_library->GetDefaultProbeColor());
  VTXWriteProfileInt(section, L"Color3DGrid", static_cast<int>(m_library->GetGridColor()));
  VTXWriteProfileInt(section, L"ColorVisionFOV", static_cast<int>(m_library->GetVisionFOVColor()));
  VTXWriteProfileInt(section, L"CursorMouseOverHighlight", m_library->GetDefaultCursor());
  if (!m_library->GetFontName().IsEmpty()) {
    const QScreen* display = Widget() ? Widget()->screen() : nullptr;
    const double dpi = display ? display->logicalDotsPerInchY() : 96.0;
    VTXWriteProfileString(section, OptionKey(3125), m_library->GetFontName());
    VTXWriteProfileInt(section, OptionKey(3126), std::abs(static_cast<int>(m_library->GetFontHeight() * 72 / dpi)));
    VTXWriteProfileInt(section, OptionKey(3127), m_library->GetFontWeight());
  }
}

void CVeltrixlView::PostNcDestroy() {
  CView::PostNcDestroy();
  delete this;
}

void CVeltrixlView::OnDestroy() {
  SaveDisplaySettings();
  if (m_program && m_program->GraphicsView == m_library.get()) m_program->GraphicsView = nullptr;
  CView::OnDestroy();
}

BOOL CVeltrixlView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (nCode == CN_COMMAND && DocumentFrameServices().CustomizeSheetOpen &&
      DocumentFrameServices().CustomizeSheetOpen())
    return TRUE;
  return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CVeltrixlView::RedrawAllElements(int what) {
  CVTXpart_program* p = m_program;
  if (!p) return;
  if (what == -1 || what == 0) UpdateActiveList();
  if (what == -1 || what == 3) {
    p->ClearGraphicsList(3, 0);
    for (CVTXcommand* c = p->GetFirstCommand(); c; c = c->GetNext()) {
      c->set_id_element(0);
      c->draw_element(0);
    }
  }
  if (what == -1 && GetSafeHwnd() && p->StartupViewSet) SetTimer(kViewRestoreTimer, 1000);
  if (Widget()) Widget()->update();
}

void CVeltrixlView::UpdateActiveList() {
  CVTXpart_program* p = m_program;
  if (!p || !p->GetDisplayData() || !m_library) return;
  CVeltrixlDoc* doc = CVeltrixlDoc::ForProgram(p);
  if (!doc) return;
  bool hits;
  if (p->HitsMode)
    hits = !(p->IsGraphicsListEmpty(kHitList) || p->IsGraphicsListHidden(kHitList));
  else
    hits = p->IsGraphicsListEmpty(kFeatureList) || p->IsGraphicsListHidden(kFeatureList);
  if (hits) doc->OnPickHits();
  else doc->OnPickFeatures();
}

void CVeltrixlView::SetMouseMode(int mode) {
  if (m_library) m_library->SetMouseMode(mode);
}

void CVeltrixlView::EnableRotation(bool on) {
  if (!m_library) return;
  if (on) m_library->SetRotation(1);
  else if (!m_rotationMode) m_library->SetRotation(0);
}

void CVeltrixlView::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kViewRestoreTimer) {
    KillTimer(nIDEvent);
    if (Widget()) Widget()->update();
    return;
  }
  if (m_program && nIDEvent == m_program->AutoSaveTimerId) {
    if (!m_program->ActiveSettings || m_program->ActiveSettings->ExecuteMode == 0)
      for (CVTXpart_program* q = global_part_program_start; q; q = q->NextProgram) q->AutoSave();
    return;
  }
  CView::OnTimer(nIDEvent);
}

void CVeltrixlView::OnScaleToFit() {
  if (!m_library) return;
  m_library->ScaleToFit(CGDispData::ALL_LISTS);
  if (Widget()) Widget()->update();
}

void CVeltrixlView::OnEndTextEdit() {
  if (Widget()) Widget()->update();
}

void CVeltrixlView::OnToggleHits() {
  CVTXpart_program* p = m_program;
  if (!p || !m_library) return;
  if (p->IsGraphicsListHidden(kHitList)) p->ShowGraphicsList(kHitList, 1);
  else p->HideGraphicsList(kHitList, 1);
  UpdateActiveList();
  if (Widget()) Widget()->update();
}

void CVeltrixlView::OnRotationMode() {
  if (!m_library) return;
  m_rotationMode = 1;
  m_library->SetRotation(1);
  m_library->SetMouseMode(3);
}

void CVeltrixlView::OnInformation() { m_informationShown = 1; }

void CVeltrixlView::OnUpdateViewExists(CCmdUI* pCmdUI) {
  const QWidget* w = Widget();
  pCmdUI->Enable(m_program && m_library && !(w && w->window()->isMinimized()));
}

CString NextNumberedFileName(const CString& fileName) {
  const int dot = fileName.Find(L'.');
  if (dot < 0) return fileName + L".dmo";
  const CString stem = fileName.Left(dot), extension = fileName.Mid(dot);
  const std::filesystem::path stemPath(stem.ToUtf8());
  const std::string prefix = stemPath.filename().string(), suffix = extension.ToUtf8();
  std::filesystem::path folder = stemPath.parent_path();
  if (folder.empty()) folder = ".";
  long long largest = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (middle.size() > 9 || !std::all_of(middle.begin(), middle.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    largest = std::max(largest, std::stoll(middle));
  }
  CString number;
  number.Format(L"%lld", largest + 1);
  return stem + number + extension;
}
