// The application's own commands (new, close, languages) with their enable states, the
// operator-mode filter of keyboard commands, the application font and the recent files.
#include <algorithm>
#include <grp.h>
#include <string>
#include <unistd.h>

#include <vector>

#include "SOURCE/app/AppGlobals.h"
#include "SOURCE/app/AppCommands.h"
#include "SOURCE/app/CommandLineInfo.h"
#include "SOURCE/app/ApplicationServices.h"
#include "SOURCE/app/VeltrixlApp.h"
#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/ProfileSettings.h"
#include "core/settings/ShellWindows.h"
#include "platform/win/WindowApi.h"
#include "core/helpers/MessageBox.h"
#include "core/program/part_program.h"

namespace {

// Keyboard commands an operator may not give.
const UINT kOperatorRefused[] = {101,   4030,  4051,  4429,  5300,  5352,  5403,  5404,  5406,  5407,
                                 5408,  5410,  5411,  5412,  5413,  6150,  6459,  6471,  7472,  8511,
                                 8520,  8559,  8569,  8860,  9384,  9385,  9956,  22897, 23164, 24119,
                                 24120, 24121, 24122, 24123, 24124, 29998, 30001, 57600, 57603, 57607};

// The language commands that switch the language.
const UINT kLanguageCommands[] = {ID_LANGUAGE_ENGLISH, ID_LANGUAGE_FRENCH,  ID_LANGUAGE_GERMAN,
                                  ID_LANGUAGE_ITALIAN, ID_LANGUAGE_SPANISH, ID_LANGUAGE_PORTUGUESE,
                                  ID_LANGUAGE_JAPANESE, ID_LANGUAGE_CHINESE_SIMPLIFIED, ID_LANGUAGE_KOREAN,
                                  ID_LANGUAGE_SWEDISH, ID_LANGUAGE_CHINESE_TRADITIONAL};

constexpr UINT ID_APP_EXIT = 0xE141;

int OpenProgramCount() {
  int n = 0;
  for (CVTXpart_program* p = global_part_program_start; p; p = p->NextProgram) ++n;
  return n;
}

}  // namespace

bool CVeltrixlApp::IsCommandAllowedInOperatorMode(UINT id) {
  if (!global_operator_mode) return true;
  return std::find(std::begin(kOperatorRefused), std::end(kOperatorRefused), id) == std::end(kOperatorRefused);
}

bool CVeltrixlApp::CanCreateOrOpenProgram() const {
  return !(global_operator_mode && OpenProgramCount() > 1);
}

void CVeltrixlApp::OnLanguage(UINT id) {
  if (static_cast<int>(id) == m_nLanguageId) return;
  if (std::find(std::begin(kLanguageCommands), std::end(kLanguageCommands), id) == std::end(kLanguageCommands))
    return;
  if (!ApplicationServices().AskOperator || ApplicationServices().AskOperator(680, MB_YESNO) != IDYES) return;
  m_nLanguageId = static_cast<int>(id);
  if (ApplicationServices().PostToMainFrame) ApplicationServices().PostToMainFrame(ID_APP_EXIT);
}

void CVeltrixlApp::LanguageState(UINT id, bool* enabled, bool* checked) const {
  *enabled = !global_operator_mode;
  *checked = static_cast<int>(id) == m_nLanguageId;
}

void CVeltrixlApp::SaveAppFont() const {
  const CAppFont& f = *m_pAppFont;
  CString number;
  VTXWriteProfileString(L"Option", L"AppFontName", f.m_strFaceName);
  number.Format(L"%d", f.m_nHeight);
  VTXWriteProfileString(L"Option", L"AppFontSize", number);
  number.Format(L"%d", f.m_nWeight);
  VTXWriteProfileString(L"Option", L"AppFontWeight", number);
  number.Format(L"%d", f.m_nCharSet);
  VTXWriteProfileString(L"Option", L"AppFontCharSet", number);
}

void CVeltrixlApp::SetAppFont(const CAppFont& font) {
  m_pAppFont = std::make_unique<CAppFont>(font);
  SaveAppFont();
}

// The administrators of this system are the superuser and the members of the group
// "sudo" or "wheel".
void CVeltrixlApp::CheckUserIsAdministrator() {
  if (::geteuid() == 0) {
    m_bAdministrator = true;
    return;
  }
  gid_t groups[256];
  const int n = ::getgroups(256, groups);
  m_bAdministrator = false;
  for (int i = 0; i < n; ++i) {
    if (const group* g = ::getgrgid(groups[i]))
      if (std::string(g->gr_name) == "sudo" || std::string(g->gr_name) == "wheel") m_bAdministrator = true;
  }
}

void CVeltrixlApp::AddToRecentFileList(const CString& path) {
  CString p = path;
  if (p.GetLength() >= 4 && p.Right(4).CompareNoCase(L".CAD") == 0) p = p.Left(p.GetLength() - 3) + L"PRG";
  if (p.GetLength() < 4 || p.Right(4).CompareNoCase(L".PRG") != 0) return;
  for (INT_PTR i = 0; i < m_recentFiles.GetSize(); ++i)
    if (m_recentFiles[i].CompareNoCase(p) == 0) {
      m_recentFiles.RemoveAt(i);
      break;
    }
  m_recentFiles.InsertAt(0, p);
  while (m_recentFiles.GetSize() > 4) m_recentFiles.RemoveAt(m_recentFiles.GetSize() - 1);
}

BOOL CVeltrixlApp::ProcessMessageFilter(int code, LPMSG lpMsg) {
  if (lpMsg && lpMsg->message == WM_KEYDOWN) m_nLastKey = static_cast<int>(lpMsg->wParam);
  return CWinApp::ProcessMessageFilter(code, lpMsg);
}

std::vector<BYTE> CreatePrinterDevNames(const CVTXCommandLineInfo& info) {
  const CString* names[3] = {&info.m_strDriverName, &info.m_strPrinterName, &info.m_strPortName};
  std::vector<std::u16string> texts;
  for (const CString* n : names) {
    if (n->IsEmpty()) return {};
    std::u16string t;
    for (wchar_t c : std::wstring(n->GetString())) t += static_cast<char16_t>(c);  // UTF-16 code units
    texts.push_back(t);
  }
  // Four 16-bit header fields (offsets in characters from the block start, and the
  // default flag), then the three texts, each ended by a zero.
  std::vector<char16_t> block(4);
  for (int i = 0; i < 3; ++i) {
    block[static_cast<size_t>(i)] = static_cast<char16_t>(block.size());
    block.insert(block.end(), texts[static_cast<size_t>(i)].begin(), texts[static_cast<size_t>(i)].end());
    block.push_back(0);
  }
  std::vector<BYTE> bytes;
  for (char16_t c : block) {
    bytes.push_back(static_cast<BYTE>(c & 0xFF));
    bytes.push_back(static_cast<BYTE>(c >> 8));
  }
  return bytes;
}

void CVeltrixlApp::BroadcastToRegisteredWindows(bool refreshPrinter) {
  if (refreshPrinter && ApplicationServices().RefreshPrinter) ApplicationServices().RefreshPrinter();
  if (!m_nBroadcastMessage) return;
  for (HWND window : m_registeredWindows) SendMessage(window, m_nBroadcastMessage, 0, 0);
}

void CVeltrixlApp::OnJoinWebMeeting() {
  const CApplicationServices& s = ApplicationServices();
  CMeetingRequest request;
  if (!s.AskMeetingDetails || !s.AskMeetingDetails(&request)) return;
  const CString address = SupportSessionAddress(request.meeting, request.firstName, request.lastName, request.mail);
  if (s.OpenAddress) s.OpenAddress(address);
}

void SplitVersionText(const CString& text, CString& name, CString& build, CString& kind) {
  const int blank = text.Find(L' ');
  if (blank >= 0) name = text.Left(blank);
  int word = text.Find(L"debug");
  if (word < 0) word = text.Find(L"release");
  if (word < 0) return;
  build = blank >= 0 && blank < word ? text.Mid(blank + 1, word - blank - 1) : CString();
  kind = text.Mid(word);
}
