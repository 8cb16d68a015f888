// The main frame answers the registration points of the earlier areas: its window for
// message boxes and a later start, the handed-over files, questions, posted commands,
// the file dialog, the about box and the menus of the resource library.
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>

#include "SOURCE/DocumentFrameServices.h"
#include "SOURCE/MAINFRM/ChildTabbedFrame.h"
#include "SOURCE/MAINFRM/FrameCommands.h"
#include "SOURCE/MAINFRM/FrameServices.h"
#include "SOURCE/MAINFRM/MainFrame.h"
#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "core/Globals.h"
#include "core/files/FileManager.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"
#include "core/registration/RegistrationIndex.h"
#include "core/settings/shell/MenuFiles.h"
#include "suite/resources/MenuResource.h"

CFrameServices& FrameServices() {
  static CFrameServices services;
  return services;
}

VTX_INDEX_REGISTRATION_TABLE(FrameServices, CFrameServices, "SOURCE/MAINFRM/FrameServices.h")

namespace {

// A person can see the frame's windows.
bool WindowsVisible() {
  const QString platform = QGuiApplication::platformName();
  return qobject_cast<QApplication*>(QCoreApplication::instance()) && platform != QLatin1String("offscreen") &&
         platform != QLatin1String("minimal");
}

// Builds the menu from the resource library's items: popups nest by depth.
BOOL LoadMenuFromResources(UINT id, CMenu& menu) {
  std::vector<CMenuResourceItem> items;
  if (!LoadResourceMenu(id, items)) return FALSE;
  std::vector<CMenu*> levels{&menu};
  for (const CMenuResourceItem& item : items) {
    levels.resize(static_cast<size_t>(item.depth) + 1);
    CMenu* parent = levels.back();
    switch (item.kind) {
      case CMenuResourceItem::popup:
        levels.push_back(parent->AppendPopup(CString(item.text.c_str())));
        break;
      case CMenuResourceItem::separator:
        parent->AppendSeparator();
        break;
      case CMenuResourceItem::item:
        parent->AppendMenu(item.command, CString(item.text.c_str()));
        break;
    }
  }
  return TRUE;
}

// Nobody is asked before the main window exists.
int AskWithFrame(UINT messageId, UINT type) {
  if (!global_main_frame) return IDCANCEL;
  return VTXMessageBox(global_part_program_active, messageId, type);
}

void ShowAbout() {
  if (!global_main_frame || !WindowsVisible()) return;
  CString title;
  title.Format(AfxLoadString(18100), global_App_Name.GetString());
  const CString text = global_main_frame->GetWindowText() + L"\n\n" + VTXAPPGetVersStr();
  QMessageBox::about(global_main_frame->Window(), QString::fromWCharArray(title.GetString()),
                     QString::fromWCharArray(text.GetString()));
}

int ShowOpenDialog(const CImportFileDialogRequest& request, CString& path, int& filterIndex) {
  if (!WindowsVisible()) return 0;
  // The filter text is "name|patterns|name|patterns||".
  QStringList filters;
  const QStringList parts = QString::fromWCharArray(request.Filter.GetString()).split(QLatin1Char('|'));
  for (int i = 0; i + 1 < parts.size(); i += 2)
    if (!parts[i].isEmpty()) filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
  QString selected = filterIndex >= 1 && filterIndex <= filters.size() ? filters[filterIndex - 1] : QString();
  const QString file = QFileDialog::getOpenFileName(global_main_frame ? global_main_frame->Window() : nullptr,
                                                    QString::fromWCharArray(request.Title.GetString()),
                                                    QString::fromWCharArray(request.InitialFolder.GetString()),
                                                    filters.join(QStringLiteral(";;")), &selected);
  if (file.isEmpty()) return 0;
  path = CString(file.toStdWString().c_str());
  filterIndex = static_cast<int>(filters.indexOf(selected)) + 1;
  return 1;
}

const bool registered = [] {
  SetMenuResourceLoader(&LoadMenuFromResources);
  auto& app = ApplicationServices();
  app.MainWindowTitle = [] { return global_main_frame ? global_main_frame->GetWindowText() : CString(); };
  app.ActivateMainWindow = [] {
    if (global_main_frame) global_main_frame->SendMessage(WM_VTX_ACTIVATE_INSTANCE, 0, 0);
  };
  app.OpenHandedOverFile = [](const CString& path) {
    if (global_main_frame && VeltrixlApp()) VeltrixlApp()->OpenDocumentFile(path);
  };
  app.AskOperator = &AskWithFrame;
  app.PostToMainFrame = [](UINT command) {
    return global_main_frame && global_main_frame->PostMessage(WM_COMMAND, command, 0) != FALSE;
  };
  app.ShowAboutBox = &ShowAbout;
  app.ForgetMainFrame = [] { global_main_frame = nullptr; };
  auto& boxes = MessageBoxServices();
  boxes.MainWindowExists = [] { return global_main_frame && global_main_frame->IsWindowVisible() ? 1 : 0; };
  boxes.MainWindowMinimised = [] { return global_main_frame && global_main_frame->IsIconic() ? 1 : 0; };
  boxes.OwnerWindow = []() -> HWND { return global_main_frame ? global_main_frame->GetSafeHwnd() : nullptr; };
  FileManagerServices().ShowFileDialog = &ShowOpenDialog;
  auto& doc = DocumentFrameServices();
  doc.CanEditProgram = [](CVTXpart_program* program, int, int) {
    return global_main_frame && program && !global_main_frame->Closing() &&
           !(DriverServices().Executing && DriverServices().Executing(program));
  };
  doc.ProgramWindowMenu = []() -> CMenu* { return global_main_frame ? &global_main_frame->MainMenu() : nullptr; };
  doc.SaveBarState = [] {
    if (global_main_frame) global_main_frame->SaveWindowLayout(nullptr, CString(), false);
  };
  doc.HideProgramToolbars = [] {
    if (global_main_frame) global_main_frame->HideToolBars();
  };
  doc.ShowStatusBar = [] {
    if (global_main_frame) global_main_frame->SendMessage(WM_COMMAND, ID_STATUS_BAR_NORMAL, 0);
  };
  doc.ActivateProgram = [](CVTXpart_program* program) {
    if (global_main_frame) global_main_frame->SetActivePartProgram(program);
    else global_part_program_active = program;
  };
  doc.ActivateGraphicsFrame = [](CVTXpart_program* program) {
    CChildTabbedFrameCadLiv* frame = CChildTabbedFrameCadLiv::OfProgram(program);
    if (!frame) return false;
    frame->MDIActivate();
    return true;
  };
  doc.GraphicsFrameIsActive = [](CVTXpart_program* program) {
    CChildTabbedFrameCadLiv* frame = CChildTabbedFrameCadLiv::OfProgram(program);
    return frame && global_main_frame && global_main_frame->MDIGetActive() == frame;
  };
  doc.HasGraphicsFrame = [](CVTXpart_program* program) { return CChildTabbedFrameCadLiv::OfProgram(program) != nullptr; };
  doc.GraphicsTabActive = [](CVTXpart_program* program) {
    CChildTabbedFrameCadLiv* frame = CChildTabbedFrameCadLiv::OfProgram(program);
    return frame && frame->GetActiveRole() == 0;
  };
  return true;
}();

}  // namespace
