// The application's file commands: a new part program, opening part programs (from the
// file dialog, the command line and a later start), closing the active program, and the
// about box; with the message map that routes them.
#include <filesystem>

#include "SOURCE/MAINFRM/ChildTabbedFrame.h"
#include "SOURCE/MAINFRM/FrameCommands.h"
#include "SOURCE/MAINFRM/FrameServices.h"
#include "SOURCE/MAINFRM/MainFrame.h"
#include "SOURCE/app/AppGlobals.h"
#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/CommandLineInfo.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "core/Globals.h"
#include "core/files/FileManager.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/NewPartProgram.h"
#include "core/program/part_program.h"
#include "platform/win/CCmdUI.h"

namespace {

constexpr UINT IDS_CLOSE_QUESTION = 3520;
constexpr UINT IDS_OPEN_FILTER = 5119;
constexpr UINT IDS_OPEN_FAILED = 5240;

CString FolderOf(const CString& path) {
  const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
  return slash < 0 ? CString() : path.Left(slash);
}

// The path with the last three characters replaced by "PRG" when it names a CAD file.
CString ProgramFileOf(const CString& path) {
  if (path.GetLength() >= 4 && path.Right(4).CompareNoCase(L".CAD") == 0) return path.Left(path.GetLength() - 3) + L"PRG";
  return path;
}

// The open program whose folder and name are those of the path (any case), else null.
CVTXpart_program* OpenProgramOfPath(const CString& path) {
  const CString file = ProgramFileOf(path);
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram) {
    if (p == global_part_program_start) continue;
    if (p->GetProgramFileName().CompareNoCase(file) == 0) return p;
  }
  return nullptr;
}

// Shows the program in its window and makes it the active one.
void ShowProgram(CVTXpart_program* program) {
  if (!global_main_frame || !program) return;
  if (!CChildTabbedFrameCadLiv::OfProgram(program)) {
    if (FrameServices().CreateProgramDocument) FrameServices().CreateProgramDocument(program);
    global_main_frame->OpenProgramFrame(program);
  }
  global_main_frame->SetActivePartProgram(program);
}

}  // namespace

BEGIN_MESSAGE_MAP(CVeltrixlApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, &CVeltrixlApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, &CVeltrixlApp::OnFileOpen)
  ON_UPDATE_COMMAND_UI(ID_FILE_NEW, &CVeltrixlApp::OnUpdateFileNewOpen)
  ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, &CVeltrixlApp::OnUpdateFileNewOpen)
  ON_COMMAND(ID_FILE_CLOSE_PROGRAM, &CVeltrixlApp::OnFileClose)
  ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE_PROGRAM, &CVeltrixlApp::OnUpdateFileClose)
  ON_COMMAND(ID_APP_ABOUT, &CVeltrixlApp::OnAppAbout)
  ON_COMMAND_RANGE(ID_LANGUAGE_ENGLISH, ID_LANGUAGE_PORTUGUESE, &CVeltrixlApp::OnLanguage)
END_MESSAGE_MAP()

void CVeltrixlApp::OnUpdateFileNewOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(CanCreateOrOpenProgram()); }

void CVeltrixlApp::OnFileNew() {
  if (!CanCreateOrOpenProgram()) return;
  CNewProgramChoice choice;
  if (!ApplicationServices().AskNewProgram || !ApplicationServices().AskNewProgram(&choice)) return;
  CVTXpart_program* program = nullptr;
  NewPartProgram(&program, choice);
  if (!program) return;
  if (!program->GetFirstCommand()) {
    delete program;
    return;
  }
  ShowProgram(program);
}

CVTXpart_program* CVeltrixlApp::OpenDocumentFile(const CString& fileName) {
  if (fileName.IsEmpty()) return nullptr;
  if (CVTXpart_program* open = OpenProgramOfPath(fileName)) {
    ShowProgram(open);
    return open;
  }
  const CString file = ProgramFileOf(fileName);
  m_strLastOpenFolder = FolderOf(file);
  auto* program = new CVTXpart_program(file.GetString());
  if (program->LoadProgram(file.GetString()) != 1) {
    delete program;
    CString text;
    text.Format(AfxLoadString(IDS_OPEN_FAILED), file.GetString());
    VTXMessageBox(global_part_program_active, text, MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  AddToRecentFileList(file);
  ShowProgram(program);
  return program;
}

void CVeltrixlApp::OnFileOpen() {
  if (!CanCreateOrOpenProgram()) return;
  // The files of the command line, once.
  if (m_bFirstOpen) {
    m_bFirstOpen = false;
    if (global_CommandLineFiles.GetSize() > 0) {
      for (INT_PTR i = 0; i < global_CommandLineFiles.GetSize(); ++i) OpenDocumentFile(global_CommandLineFiles[i]);
      global_CommandLineFiles.RemoveAll();
      return;
    }
  }
  if (!FileManagerServices().ShowFileDialog) return;
  CImportFileDialogRequest request;
  request.DefaultExtension = L"prg";
  request.Filter = AfxLoadString(IDS_OPEN_FILTER);
  request.FilterIndex = 2;
  request.InitialFolder = m_strLastOpenFolder.IsEmpty() ? global_inst_path : m_strLastOpenFolder;
  CString path;
  int filterIndex = 2;
  if (FileManagerServices().ShowFileDialog(request, path, filterIndex) != 1 || path.IsEmpty()) return;
  // A name typed without extension finds the program file.
  if (!std::filesystem::exists(path.ToUtf8())) {
    if (std::filesystem::exists((path + L".PRG").ToUtf8())) path += L".PRG";
    else if (std::filesystem::exists((path + L"PRG").ToUtf8())) path += L"PRG";
  }
  OpenDocumentFile(path);
}

void CVeltrixlApp::OnFileClose() {
  CVTXpart_program* program = global_part_program_active;
  if (!program || program == global_part_program_start || !global_main_frame) return;
  if (!global_operator_mode && VTXMessageBox(program, IDS_CLOSE_QUESTION, MB_YESNO) != IDYES) return;
  if (global_main_frame->SaveQuestion(program) == IDCANCEL) return;
  global_main_frame->CloseProgramFrame(program);
  CVTXpart_program* next = nullptr;
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram)
    if (p != program) next = p;
  delete program;
  global_part_program_active = nullptr;
  global_main_frame->SetActivePartProgram(next ? next : global_part_program_start);
}

void CVeltrixlApp::OnUpdateFileClose(CCmdUI* pCmdUI) {
  CVTXpart_program* program = global_part_program_active;
  pCmdUI->Enable(program && program != global_part_program_start && CChildTabbedFrameCadLiv::OfProgram(program));
}

void CVeltrixlApp::OnAppAbout() {
  if (ApplicationServices().ShowAboutBox) ApplicationServices().ShowAboutBox();
}
