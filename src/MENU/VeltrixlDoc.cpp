#include "MENU/VeltrixlDoc.h"

#include <filesystem>
#include <map>

#include "SOURCE/DocumentFrameServices.h"
#include "SOURCE/app/AppGlobals.h"
#include "core/helpers/MachineKinds.h"
#include "core/helpers/MessageBox.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "platform/afx/CString.h"

IMPLEMENT_DYNCREATE(CVeltrixlDoc, COleDocument)

namespace {

// The program's two document references: its own document and the document of its
// graphics window.
struct DocumentRefs {
  CVeltrixlDoc* document = nullptr;
  CVeltrixlDoc* graphics = nullptr;
};

std::map<const CVTXpart_program*, DocumentRefs>& References() {
  static std::map<const CVTXpart_program*, DocumentRefs> refs;
  return refs;
}

// The driver's custom command that ends the laser tracker's session.
constexpr int kTrackerEndSession = 9000037;

}  // namespace

CVeltrixlDoc::CVeltrixlDoc() {
  EnableCompoundFile();
  BindProgram(global_part_program_active);
}

void CVeltrixlDoc::BindProgram(CVTXpart_program* program) {
  m_pProgram = program;
  if (program) References()[program] = {this, this};
}

CVeltrixlDoc* CVeltrixlDoc::ForProgram(const CVTXpart_program* program) {
  auto it = References().find(program);
  return it == References().end() ? nullptr : it->second.document;
}

CVeltrixlDoc* CVeltrixlDoc::GraphicsDocumentOf(const CVTXpart_program* program) {
  auto it = References().find(program);
  return it == References().end() ? nullptr : it->second.graphics;
}

CVeltrixlDoc::~CVeltrixlDoc() {
  if (m_pProgram && m_pProgram == global_part_program_active && !m_leaveProgram) ActivateAnotherProgram();
  CVTXpart_program* program = m_pProgram;
  m_pProgram = nullptr;
  for (auto it = References().begin(); it != References().end();) {
    if (it->second.graphics == this) it->second.graphics = nullptr;
    if (it->second.document == this) it->second.document = nullptr;
    it = (!it->second.document && !it->second.graphics) ? References().erase(it) : std::next(it);
  }
  if (program && program != global_default_part_program && !m_leaveProgram) {
    if (global_part_program_active == program) global_part_program_active = global_default_part_program;
    delete program;
  }
}

// The first program after this one that no other program loaded; failing that, the
// first such program walking back from the one before it.
void CVeltrixlDoc::ActivateAnotherProgram() {
  CVTXpart_program* found = nullptr;
  for (CVTXpart_program* p = m_pProgram->NextProgram; p && !found; p = p->NextProgram)
    if (!p->LoadedByAnotherProgram) found = p;
  for (CVTXpart_program* p = m_pProgram->PrevProgram; p && !found; p = p->PrevProgram)
    if (!p->LoadedByAnotherProgram) found = p;
  if (!found) return;
  global_part_program_active = found;
  auto& frame = DocumentFrameServices();
  if (frame.ActivateProgram) frame.ActivateProgram(found);
  if (found != global_default_part_program && frame.ActivateGraphicsFrame) frame.ActivateGraphicsFrame(found);
}

void CVeltrixlDoc::Serialize(CArchive&) {}

BOOL CVeltrixlDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // While the toolbar buttons are being customised no command runs; states still update.
  if (nCode == CN_COMMAND && DocumentFrameServices().CustomizeSheetOpen &&
      DocumentFrameServices().CustomizeSheetOpen())
    return TRUE;
  return COleDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CVeltrixlDoc::SetTitle(LPCTSTR) {}

BOOL CVeltrixlDoc::IsModified() { return m_pProgram ? m_pProgram->ModifiedFlag : 0; }

void CVeltrixlDoc::SetModifiedFlag(BOOL modified) { m_bModified = modified; }

BOOL CVeltrixlDoc::OnNewDocument() { return COleDocument::OnNewDocument() ? 1 : 0; }

CMenu* CVeltrixlDoc::GetDefaultMenu() {
  return DocumentFrameServices().ProgramWindowMenu ? DocumentFrameServices().ProgramWindowMenu() : nullptr;
}

void CVeltrixlDoc::DeleteAutoSaveFiles() {
  const CString autoSave = CVTXpart_program::GetAutoSaveFileName(m_pProgram->Name);
  for (const wchar_t* kind : {L"PRG", L"CAD"}) {
    const std::filesystem::path file((m_pProgram->Path + autoSave + kind).ToUtf8());
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) std::filesystem::remove(file, ignored);
  }
}

bool CVeltrixlDoc::SaveBeforeClose() {
  global_part_program_active = m_pProgram;
  int result = 1;
  const int saved = m_pProgram->SaveProgram(result);
  if (result == IDCANCEL) return false;
  if (!saved) {
    CString text;
    text.Format(AfxLoadString(1577).GetString(), (m_pProgram->Path + m_pProgram->Name).GetString());
    VTXMessageBox(m_pProgram, text, AfxLoadString(57604), MB_OK | MB_ICONEXCLAMATION);
    if (!m_pProgram->SaveProgramAs(L"", 0)) {
      // Neither save worked: the program stays open unless the operator lets it go.
      return VTXMessageBox(m_pProgram, AfxLoadString(1578), AfxLoadString(57604),
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, nullptr, 0, IDNO) == IDYES;
    }
  }
  DeleteAutoSaveFiles();
  return true;
}

void CVeltrixlDoc::OnCloseDocument() {
  CVTXpart_program* program = m_pProgram;
  if (!program) {
    COleDocument::OnCloseDocument();
    return;
  }
  if (program->ActiveSettings && program->ActiveSettings->ExecuteMode != 0) return;
  auto& frame = DocumentFrameServices();
  int programs = 0;
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram) ++programs;
  if (programs < 3 && frame.ScriptEditorOpen && frame.ScriptEditorOpen() && frame.CloseScriptEditor)
    frame.CloseScriptEditor();
  if (!m_bCloseWithoutSaving && !global_operator_mode && frame.SaveBarState) frame.SaveBarState();

  program->Closing = 1;
  if (m_pProgram->Name != L"." && !m_bCloseWithoutSaving && !SaveBeforeClose()) {
    program->Closing = 0;
    return;
  }
  program->Closing = 0;

  if (IsTrackerMachine()) {
    if (frame.CloseTrackerWindow) frame.CloseTrackerWindow();
    CMachineInterfaceBase* machine = program->MachineInterfaceForArm[0];
    if (machine && machine->TrackerState)
      machine->TrackerState =
          machine->ExecuteCustomCommand(kTrackerEndSession, nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr, nullptr);
  }
  if (programs == 2 && frame.SelectMenuWithoutPrograms) frame.SelectMenuWithoutPrograms();

  COleDocument::OnCloseDocument();  // deletes this document and with it the program

  bool onlyDefault = global_part_program_start == global_default_part_program &&
                     (!global_part_program_start || !global_part_program_start->NextProgram);
  if (onlyDefault && frame.HideProgramToolbars) frame.HideProgramToolbars();
  if (frame.ShowStatusBar) frame.ShowStatusBar();
}

void CVeltrixlDoc::CloseLeavingProgram() {
  m_leaveProgram = true;
  COleDocument::OnCloseDocument();
}
