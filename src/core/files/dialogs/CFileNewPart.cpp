#include "core/files/dialogs/CFileNewPart.h"

#include <filesystem>
#include <system_error>

#include "core/Globals.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/MachineSelection.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProfileSettings.h"
#include "core/helpers/ProgramPaths.h"
#include "core/program/part_program.h"
#include "platform/afx/StringHelpers.h"
#include "platform/crt/RecycleBin.h"
#include "platform/ui/DialogTemplate.h"
#include "ui_CFileNewPart.h"

IMPLEMENT_DIALOG_TEMPLATE(CFileNewPart::IDD, Ui::CFileNewPart)

namespace {

constexpr UINT SECTION = 3070;
constexpr UINT MSG_REPLACE = 3507;
constexpr UINT MSG_CAD_NOT_REMOVED = 3506;

bool Exists(const CString& path) {
  std::error_code error;
  return std::filesystem::exists(AfxWideToUtf8(path.GetString()), error);
}

}  // namespace

CFileNewPart::CFileNewPart(CWnd* parent, CVTXpart_program* program) : CDialog(IDD, parent), m_program(program) {}

CFileNewPart::~CFileNewPart() {
  if (m_madeProgram) delete m_program;
}

CVTXpart_program* CFileNewPart::TakeProgram() {
  m_madeProgram = false;
  return m_program;
}

void CFileNewPart::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_UNITS, m_units);
  DDX_Text(pDX, IDC_PART_NAME, m_partName);
  DDX_Text(pDX, IDC_REVISION_NUMBER, m_revision);
  DDX_Text(pDX, IDC_SERIAL_NUMBER, m_serial);
}

BOOL CFileNewPart::OnInitDialog() {
  FillMachineCombo(this, IDC_MACHINE);
  const CString section = AfxLoadString(SECTION);
  const CString units = VTXGetProfileString(section, L"DefUnits", L"INCH");
  if (units == L"MM") {
    m_units = 1;
  } else {
    if (units != L"INCH") VTXWriteProfileString(section, L"DefUnits", L"INCH");
    m_units = 0;
  }
  return CDialog::OnInitDialog();
}

void CFileNewPart::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!m_program) {
    m_program = new CVTXpart_program(nullptr);
    m_madeProgram = true;
  }
  VTXWriteProfileString(AfxLoadString(SECTION), L"DefUnits", m_units == 1 ? L"MM" : L"INCH");
  m_program->SetProgramUnits(m_units == 1 ? 1 : 0);
  m_machine = MachineFromCombo(this, IDC_MACHINE, m_program);

  CString folder = global_user_set_default_part_program_directory;
  if (folder.IsEmpty()) folder = global_inst_path;
  if (!folder.IsEmpty() && folder.Right(1) != L"/" && folder.Right(1) != L"\\") folder += L"/";
  const CString name = folder + CVTXpart_program::BuildNameFromTexts(m_partName, m_revision, m_serial);
  m_fileName = name + L"PRG";
  if (Exists(m_fileName)) {
    CString question;
    question.Format(AfxLoadString(MSG_REPLACE).GetString(), name.Left(name.GetLength() - 1).GetString());
    if (VTXMessageBox(m_program, question.GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
      if (m_madeProgram) {
        delete m_program;
        m_program = nullptr;
        m_madeProgram = false;
      }
      return;
    }
    // The program of that name goes to the recycle bin, never beyond recall.
    MoveFileToRecycleBin(m_fileName.GetString());
    const CString cad = name + L"CAD";
    if (Exists(cad) && !MoveFileToRecycleBin(cad.GetString())) {
      CString text;
      text.Format(AfxLoadString(MSG_CAD_NOT_REMOVED).GetString(), cad.GetString());
      VTXMessageBox(m_program, text.GetString(), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
  EndDialog(IDOK);
}
