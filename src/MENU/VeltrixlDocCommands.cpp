// The document's message map, the shared mechanics of the handlers that insert a
// command, the graphics pick list and the update rules of the program's commands.
#include <new>

#include <QFileDialog>
#include <QGuiApplication>

#include "MENU/ClipboardBitmapFile.h"
#include "MENU/ContainerItem.h"
#include "MENU/ole_container.h"
#include "core/files/file_io_object.h"
#include "MENU/VeltrixlDoc.h"
#include "SOURCE/DocumentFrameServices.h"
#include "SOURCE/app/IdleServices.h"
#include "core/callbacks/ProbeKinds.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/EditWindowServices.h"
#include "core/program/part_program.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ClipboardDib.h"
#include "platform/win/CCmdUI.h"
#include "platform/win/Messages.h"
#include "suite/PLOTKIT/CGDispView.h"
#include "core/callbacks/CallbackServices.h"

namespace {

// Commands made by type number and inserted at once: menu command and command type.
struct InsertByType {
  UINT id;
  int type;
};
constexpr InsertByType kInsertByType[] = {
    {22942, 45},  {22943, 46},  {22944, 47},  {22950, 101}, {22951, 102}, {22952, 113}, {22953, 231},
    {22954, 232}, {22955, 116}, {22956, 118}, {22957, 114}, {22958, 117}, {22959, 100}, {22960, 111},
    {22961, 99},  {22963, 180}, {22965, 193}, {22966, 194}, {22967, 62},  {22968, 140}, {22969, 95},
    {22970, 168}, {22971, 196}, {22972, 119}, {22973, 900}, {22979, 169}, {22987, 112}, {22988, 153},
    {57374, 215},
};

// FILE commands: menu command and the operation of the new command.
struct FileOperation {
  UINT id;
  int operation;
};
constexpr FileOperation kFileOperations[] = {
    {8817, 0},  {8818, 1},  {8823, 2},  {8819, 3},  {8822, 4},  {8820, 5},  {8824, 6},  {8821, 7},  {8825, 8},
    {8826, 9},  {8827, 10}, {8828, 11}, {8829, 12}, {8830, 13}, {8831, 14}, {8832, 15}, {8816, 16},
};
constexpr int kFileCommandType = 96;

bool DefaultChooseObjectFile(CString* path) {
  // Only a person at a display chooses; without one nothing is inserted.
  if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
      QGuiApplication::platformName() == QLatin1String("minimal"))
    return false;
  const QString file = QFileDialog::getOpenFileName(nullptr, QString::fromStdWString(AfxLoadString(1580).GetString()));
  if (file.isEmpty()) return false;
  *path = CString::FromUtf8(file.toStdString());
  return true;
}

bool DefaultChooseBitmapFile(const CString& folder, CString* path) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
      QGuiApplication::platformName() == QLatin1String("minimal"))
    return false;
  QFileDialog dialog(nullptr, QString(), QString::fromStdString(folder.ToUtf8()),
                     QString::fromStdWString(AfxLoadString(1128).GetString()));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("BMP"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  *path = CString::FromUtf8(dialog.selectedFiles().first().toStdString());
  return true;
}

int TypeOfCommand(UINT id) {
  for (const InsertByType& c : kInsertByType)
    if (c.id == id) return c.type;
  return 0;
}

bool MainFrameExists() { return CallbackServices().MainFrameExists && CallbackServices().MainFrameExists(); }

bool CommonRuleAllows(CVTXpart_program* program) {
  auto& frame = DocumentFrameServices();
  return frame.CanEditProgram && frame.CanEditProgram(program, 0, 1);
}

unsigned ActiveProbeKind(CVTXpart_program* program) {
  return program ? GetActiveProbeType(program, program->GetCurrentArmNumber(), false, false) : 0;
}

// The graphics lists of features and of hits.
constexpr int kFeatureList = 0;
constexpr int kHitList = 1;

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CVeltrixlDoc, COleDocument)
  ON_COMMAND(8583, &CVeltrixlDoc::OnPickHits)
  ON_UPDATE_COMMAND_UI(8583, &CVeltrixlDoc::OnUpdatePickHits)
  ON_COMMAND(8508, &CVeltrixlDoc::OnPickFeatures)
  ON_UPDATE_COMMAND_UI(8508, &CVeltrixlDoc::OnUpdatePickFeatures)
  ON_COMMAND(24071, &CVeltrixlDoc::OnCopyGraphics)
  ON_UPDATE_COMMAND_UI(24071, &CVeltrixlDoc::OnUpdateGraphicsFrame)
  ON_UPDATE_COMMAND_UI(24070, &CVeltrixlDoc::OnUpdateGraphicsFrame)
  ON_UPDATE_COMMAND_UI(4050, &CVeltrixlDoc::OnUpdateAlways)
  ON_UPDATE_COMMAND_UI(8523, &CVeltrixlDoc::OnUpdateOpenComplete)
  ON_UPDATE_COMMAND_UI(6465, &CVeltrixlDoc::OnUpdateCadEqualsPart)
  ON_COMMAND_RANGE(22942, 22961, &CVeltrixlDoc::OnInsertByType)
  ON_COMMAND_RANGE(22963, 22973, &CVeltrixlDoc::OnInsertByType)
  ON_COMMAND_RANGE(22979, 22979, &CVeltrixlDoc::OnInsertByType)
  ON_COMMAND_RANGE(22987, 22988, &CVeltrixlDoc::OnInsertByType)
  ON_COMMAND_RANGE(57374, 57374, &CVeltrixlDoc::OnInsertByType)
  ON_COMMAND_RANGE(8816, 8832, &CVeltrixlDoc::OnInsertFileCommand)
  ON_UPDATE_COMMAND_UI_RANGE(8816, 8832, &CVeltrixlDoc::OnUpdateCommon)
  ON_COMMAND(57856, &CVeltrixlDoc::OnInsertObject)
  ON_COMMAND(24070, &CVeltrixlDoc::OnSaveGraphicsAsBitmap)
  ON_UPDATE_COMMAND_UI(57856, &CVeltrixlDoc::OnUpdateCommon)
  ON_UPDATE_COMMAND_UI_RANGE(22943, 22943, &CVeltrixlDoc::OnUpdateContactProbe)
  ON_UPDATE_COMMAND_UI_RANGE(22950, 22955, &CVeltrixlDoc::OnUpdateContactProbe)
  ON_UPDATE_COMMAND_UI_RANGE(22958, 22959, &CVeltrixlDoc::OnUpdateContactProbe)
  ON_UPDATE_COMMAND_UI_RANGE(22961, 22961, &CVeltrixlDoc::OnUpdateContactProbe)
  ON_UPDATE_COMMAND_UI_RANGE(22944, 22944, &CVeltrixlDoc::OnUpdateNotVision)
  ON_UPDATE_COMMAND_UI_RANGE(22970, 22970, &CVeltrixlDoc::OnUpdateNotVision)
  ON_UPDATE_COMMAND_UI_RANGE(22941, 22988, &CVeltrixlDoc::OnUpdateCommon)
END_MESSAGE_MAP()
// clang-format on

bool CVeltrixlDoc::InsertOrDelete(CVTXcommand* command, int text, int arms, int third) {
  if (!command) return false;
  if (command->InsertAtEnd(text, arms, third) == 0) return true;
  delete command;  // refused: InsertAtEnd has told the operator why
  return false;
}

void CVeltrixlDoc::ReportNoMemory(int line) {
  CString text;
  text.Format(AfxLoadString(4776).GetString(), L".\\MENU\\VELTXDOC", line);
  EditWindowMessageBox(m_pProgram, text, AfxLoadString(613), MB_OK | MB_ICONERROR);
}

void CVeltrixlDoc::OnInsertByType(UINT nID) {
  const int type = TypeOfCommand(nID);
  if (!type || !m_pProgram) return;
  // A type this program has no class for is not offered (its update rule disables it).
  uint32_t size = 0;
  CreateCommandByType(m_pProgram, type, &size);
  if (size == 0) return;
  CVTXcommand* command = CreateCommandByType(m_pProgram, type, nullptr);
  if (!command) {
    ReportNoMemory(static_cast<int>(nID));
    return;
  }
  InsertOrDelete(command, 1, 1, 1);
}

ObjectFileChooser& CVeltrixlDoc::ChooseObjectFile() {
  static ObjectFileChooser chooser = &DefaultChooseObjectFile;
  return chooser;
}

BitmapFileChooser& CVeltrixlDoc::ChooseBitmapFile() {
  static BitmapFileChooser chooser = &DefaultChooseBitmapFile;
  return chooser;
}

void CVeltrixlDoc::OnSaveGraphicsAsBitmap() {
  if (!m_pProgram) return;
  OnCopyGraphics();
  if (!OpenClipboard(nullptr)) {
    CString text;
    text.Format(AfxLoadString(1644).GetString(), L"Veltrix");
    if (IdleServices().ShowStatusText) IdleServices().ShowStatusText(text);
    return;
  }
  const std::vector<BYTE> picture = GetClipboardDib();
  CloseClipboard();
  if (picture.empty()) return;
  CString path;
  if (!ChooseBitmapFile() || !ChooseBitmapFile()(m_pProgram->Path, &path)) return;
  WriteDibAsBitmapFile(picture.data(), picture.size(), path);
}

void CVeltrixlDoc::OnInsertFileCommand(UINT nID) {
  if (!m_pProgram) return;
  for (const FileOperation& f : kFileOperations) {
    if (f.id != nID) continue;
    auto* command = static_cast<CVTXfile_io_object*>(CreateCommandByType(m_pProgram, kFileCommandType, nullptr));
    if (!command) {
      ReportNoMemory(static_cast<int>(nID));
      return;
    }
    command->Operation = f.operation;
    InsertOrDelete(command, 1, 1, 1);
    return;
  }
}

void CVeltrixlDoc::OnInsertObject() {
  if (!m_pProgram) return;
  CString path;
  if (!ChooseObjectFile() || !ChooseObjectFile()(&path)) return;
  auto* command = new (std::nothrow) CVTXole_container(m_pProgram);
  if (!command) {
    ReportNoMemory(57856);
    return;
  }
  auto item = std::make_unique<CContainerItem>(this);
  item->EditWindow = m_pProgram->EditWindow;
  if (!item->LoadFromFile(path)) {
    delete command;
    EditWindowMessageBox(m_pProgram, AfxLoadString(39), AfxLoadString(613), MB_OK);
    return;
  }
  item->UpdateFromServerExtent();
  command->SetItem(std::move(item));
  InsertOrDelete(command, 1, 1, 1);
}

// ---- graphics pick list ----

void CVeltrixlDoc::PickList(int list) {
  CVTXpart_program* p = m_pProgram;
  if (!p) return;
  const int other = list == kHitList ? kFeatureList : kHitList;
  if (!p->GetDisplayData() || !p->GetGraphicsView() || p->IsGraphicsListEmpty(list) || p->IsGraphicsListHidden(list)) {
    auto& frame = DocumentFrameServices();
    if (!frame.GraphicsFrameIsActive || !frame.GraphicsFrameIsActive(p)) return;
  }
  if (!p->ChangeGraphicsSelectionOrder(list) &&
      (p->IsGraphicsListSelectable(list) || p->IsGraphicsListSelectable(other)))
    p->ChangeGraphicsSelectionLists(list, -1, -1, -1);
  const int mode = list == kHitList ? 1 : 0;
  if (p->HitsMode != mode) {
    p->HitsMode = mode;
    p->ModifiedFlag = 1;
  }
}

void CVeltrixlDoc::OnPickHits() { PickList(kHitList); }
void CVeltrixlDoc::OnPickFeatures() { PickList(kFeatureList); }

void CVeltrixlDoc::OnUpdatePickHits(CCmdUI* pCmdUI) {
  if (!MainFrameExists()) return;
  pCmdUI->Enable(CommonRuleAllows(m_pProgram));
  pCmdUI->SetCheck(m_pProgram && m_pProgram->HitsMode ? 1 : 0);
}

void CVeltrixlDoc::OnUpdatePickFeatures(CCmdUI* pCmdUI) {
  if (!MainFrameExists()) return;
  pCmdUI->Enable(CommonRuleAllows(m_pProgram));
  pCmdUI->SetCheck(m_pProgram && !m_pProgram->HitsMode ? 1 : 0);
}

// ---- copying the graphics ----

void CVeltrixlDoc::OnCopyGraphics() {
  CVTXpart_program* p = m_pProgram;
  if (!p) return;
  auto& frame = DocumentFrameServices();
  const bool graphicsShown = frame.HasGraphicsFrame && frame.HasGraphicsFrame(p) && frame.GraphicsTabActive &&
                             frame.GraphicsTabActive(p);
  // The live image copies its own picture; without one there is nothing to copy.
  if (!graphicsShown) return;
  CGDispView* view = p->GetGraphicsView();
  if (!view) return;
  const int width = p->EditWindow ? VTXGetProfileInt(L"EditWindow", L"EWScreenCaptureBitmapWidth", 608) : 0;
  view->SetScreenCaptureWidth(width);
  view->OutputToClipBoard(1, 0);
  view->SetScreenCaptureWidth(0);
}

// ---- update rules ----

void CVeltrixlDoc::OnUpdateGraphicsFrame(CCmdUI* pCmdUI) {
  if (!MainFrameExists()) return;
  auto& frame = DocumentFrameServices();
  pCmdUI->Enable(frame.HasGraphicsFrame && frame.HasGraphicsFrame(m_pProgram));
}

void CVeltrixlDoc::OnUpdateCommon(CCmdUI* pCmdUI) {
  if (!MainFrameExists()) return;
  const int type = TypeOfCommand(pCmdUI->m_nID);
  uint32_t size = 0;
  if (type) CreateCommandByType(m_pProgram, type, &size);
  pCmdUI->Enable(CommonRuleAllows(m_pProgram) && (!type || size != 0));
}

void CVeltrixlDoc::OnUpdateContactProbe(CCmdUI* pCmdUI) {
  if (!MainFrameExists()) return;
  OnUpdateCommon(pCmdUI);
  if ((ActiveProbeKind(m_pProgram) & 1) == 0) pCmdUI->Enable(FALSE);
}

void CVeltrixlDoc::OnUpdateNotVision(CCmdUI* pCmdUI) {
  if (!MainFrameExists()) return;
  OnUpdateCommon(pCmdUI);
  if (ActiveProbeKind(m_pProgram) & 8) pCmdUI->Enable(FALSE);
}

void CVeltrixlDoc::OnUpdateAlways(CCmdUI* pCmdUI) {
  if (!MainFrameExists()) return;
  pCmdUI->Enable(TRUE);
}

void CVeltrixlDoc::OnUpdateOpenComplete(CCmdUI* pCmdUI) {
  if (!MainFrameExists()) return;
  pCmdUI->Enable(m_pProgram && m_pProgram->OpenComplete);
}

void CVeltrixlDoc::OnUpdateCadEqualsPart(CCmdUI* pCmdUI) {
  if (!MainFrameExists()) return;
  pCmdUI->Enable(CommonRuleAllows(m_pProgram));
  pCmdUI->SetCheck(m_pProgram && m_pProgram->CadEqualsPart ? 1 : 0);
}

int CVeltrixlDoc::WriteClipboardBitmap(const CString& path) {
  if (!OpenClipboard(nullptr)) {
    CString text;
    text.Format(AfxLoadString(1644).GetString(), L"Veltrix");
    if (IdleServices().ShowStatusText) IdleServices().ShowStatusText(text);
    return 0;
  }
  const std::vector<BYTE> block = GetClipboardDib();
  const int written = block.empty() ? 0 : WriteDibAsBitmapFile(block.data(), block.size(), path);
  EmptyClipboard();
  CloseClipboard();
  return written;
}
