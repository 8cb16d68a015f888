#include "SOURCE/MAINFRM/XToolBar.h"

#include "SOURCE/MAINFRM/CommandIcons.h"
#include "platform/afx/CString.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

CString CommandString(UINT command) {
  wchar_t buffer[512] = {};
  const HINSTANCE module = AfxGetResourceHandle();
  return module && ::LoadString(module, command, buffer, 512) > 0 ? CString(buffer) : CString();
}

}  // namespace

CString CommandPrompt(UINT command) {
  const CString text = CommandString(command);
  const int line = text.Find(L'\n');
  return line < 0 ? text : text.Left(line);
}

CString CommandTip(UINT command) {
  const CString text = CommandString(command);
  const int line = text.Find(L'\n');
  return line < 0 ? text : text.Mid(line + 1);
}

CXToolBar::CXToolBar(UINT barId, const CString& title, const CString& name)
    : m_barId(barId), m_title(title), m_name(name) {
  SetWindowText(title);
  Window()->setObjectName(QStringLiteral("toolbar%1").arg(barId));
}

void CXToolBar::AddCommand(UINT command) {
  if (command == 0) {
    InsertSeparator(GetButtonCount());
    return;
  }
  const int position = InsertButton(GetButtonCount(), command, CommandTip(command));
  SetButtonIcon(position, CommandIcon(command));
}

void CXToolBar::AddCommands(const UINT* commands) {
  for (; commands && *commands != static_cast<UINT>(-1); ++commands) AddCommand(*commands);
}
