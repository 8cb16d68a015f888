#include "SOURCE/custom/CustomMenuItem.h"

#include <filesystem>

#include "SOURCE/MAINFRM/SiblingPrograms.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/ProgramPaths.h"
#include "platform/afx/CArchive.h"

void CCustomMenuItem::Serialize(CArchive& ar) {
  CXMenuItem::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_strCustom1 << m_strCustom2 << m_strCustom3 << m_nCustomValue;
    ar << static_cast<DWORD>(m_guid.Data1) << m_guid.Data2 << m_guid.Data3;
    for (BYTE b : m_guid.Data4) ar << b;
  } else {
    DWORD d1 = 0;
    ar >> m_strCustom1 >> m_strCustom2 >> m_strCustom3 >> m_nCustomValue;
    ar >> d1 >> m_guid.Data2 >> m_guid.Data3;
    m_guid.Data1 = d1;
    for (BYTE& b : m_guid.Data4) ar >> b;
  }
}

int CCustomMenuItem::Run(CVTXpart_program*) { return 1; }

bool CCustomMenuItem::IsSameItem(const CCustomMenuItem& other) const {
  return m_strText1 == other.m_strText1 && m_strText2 == other.m_strText2 && m_strText3 == other.m_strText3 &&
         m_strText5 == other.m_strText5 && m_strCustom1 == other.m_strCustom1 &&
         m_strCustom2 == other.m_strCustom2 && m_strCustom3 == other.m_strCustom3;
}

void CCustomMenuItem::NormaliseFilePath() {
  if (m_strCustom1.IsEmpty()) return;
  const std::filesystem::path base(GetAppPath().ToUtf8());
  std::filesystem::path p(m_strCustom1.ToUtf8());
  if (p.is_relative()) p = base / p;
  p = p.lexically_normal();
  const std::filesystem::path relative = p.lexically_relative(base);
  m_strCustom1 = CString((relative.empty() ? p : relative).string().c_str());
}

void CCustomMenuItem::CopySettings(const CCustomMenuItem& other) {
  static_cast<CXMenuItem&>(*this) = other;
  m_strCustom1 = other.m_strCustom1;
  m_strCustom2 = other.m_strCustom2;
  m_strCustom3 = other.m_strCustom3;
  m_nCustomValue = other.m_nCustomValue;
  m_guid = other.m_guid;
}

int CCustomWizardItem::Run(CVTXpart_program* program) {
  std::vector<CString> arguments = ToolArguments(m_strCustom1);
  if (!arguments.empty()) {
    // The file is kept relative to the program folder.
    std::filesystem::path file(arguments[0].ToUtf8());
    if (file.is_relative()) file = std::filesystem::path(GetAppPath().ToUtf8()) / file;
    arguments[0] = CString(file.lexically_normal().string().c_str());
  }
  if (StartProgramProcess(arguments, GetAppPath())) return 1;
  VTXMessageBox(program, AfxLoadString(4971), MB_OK | MB_ICONEXCLAMATION);
  return 0;
}
