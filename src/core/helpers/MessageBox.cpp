#include "core/helpers/DriverMessages.h"
#include "core/helpers/MessageBox.h"

#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"
#include "core/program/EditWindowServices.h"

int global_automated = 0;
int global_RemotePanelMode = 0;

namespace {

int Ask(int (*fn)(CVTXpart_program*), CVTXpart_program* program) { return fn && program ? fn(program) : 0; }

// The answer set of a type's low four bits (0 where the set has fewer).
void AnswerSet(UINT type, int set[3]) {
  set[0] = set[1] = set[2] = 0;
  switch (type & 0xF) {
    case MB_OKCANCEL: set[0] = IDOK; set[1] = IDCANCEL; break;
    case MB_ABORTRETRYIGNORE: set[0] = IDABORT; set[1] = IDRETRY; set[2] = IDIGNORE; break;
    case MB_YESNOCANCEL: set[0] = IDYES; set[1] = IDNO; set[2] = IDCANCEL; break;
    case MB_YESNO: set[0] = IDYES; set[1] = IDNO; break;
    case MB_RETRYCANCEL: set[0] = IDRETRY; set[1] = IDCANCEL; break;
    default: set[0] = IDOK; break;
  }
}

CString Loaded(UINT id) {
  CString text;
  if (!text.LoadString(id)) text.Empty();
  return text;
}

// Everything a shown box changes on the program, undone when the box is gone.
class OpenBoxState {
 public:
  explicit OpenBoxState(CVTXpart_program* program) : m_program(program) {
    if (!program) return;
    if (Ask(DriverServices().Executing, program)) {
      if (MessageBoxServices().SetWaitingForOperator) MessageBoxServices().SetWaitingForOperator(program, 1);
      if (Ask(MessageBoxServices().SettingsArm, program) > 1 && MessageBoxServices().SetActiveArm) {
        MessageBoxServices().SetActiveArm(program, 1, 89);
        m_switchedArm = true;
      }
    }
    m_nesting = MessageBoxServices().NestingCount ? MessageBoxServices().NestingCount(program) : nullptr;
    if (m_nesting) ++*m_nesting;
    m_suspend = MessageBoxServices().UndoSuspendWord ? MessageBoxServices().UndoSuspendWord(program) : nullptr;
    if (m_suspend) {
      m_savedSuspend = *m_suspend;
      *m_suspend = 1;
    }
  }
  ~OpenBoxState() {
    if (!m_program) return;
    if (m_suspend) *m_suspend = m_savedSuspend;
    if (m_nesting && *m_nesting > 0) --*m_nesting;
    if (m_switchedArm) MessageBoxServices().SetActiveArm(m_program, 2, 90);
    if (Ask(DriverServices().Executing, m_program) && Ask(MessageBoxServices().WaitingForOperator, m_program) &&
        MessageBoxServices().SetWaitingForOperator)
      MessageBoxServices().SetWaitingForOperator(m_program, 0);
  }

 private:
  CVTXpart_program* m_program;
  int* m_nesting = nullptr;
  int* m_suspend = nullptr;
  int m_savedSuspend = 0;
  bool m_switchedArm = false;
};

}  // namespace

CMessageBoxServices& MessageBoxServices() {
  static CMessageBoxServices services;
  return services;
}

int MessageBoxDefaultAnswer(UINT type, int def) {
  int set[3];
  AnswerSet(type, set);
  if ((type & 0xF) > MB_RETRYCANCEL) return IDOK;
  for (int a : set)
    if (a && a == def) return def;
  return set[0];
}

int VTXMessageBox(CVTXpart_program* program, LPCWSTR text, LPCWSTR caption, UINT type, CWnd* parent,
                  UINT messageId, int def, UINT button1, UINT button2, UINT button3) {
  int set[3];
  AnswerSet(type, set);
  const int answer = MessageBoxDefaultAnswer(type, def);
  if (!program) program = global_part_program_start;
  if (!text) text = L"";
  if (!caption) caption = L"";

  if (Ask(MessageBoxServices().FieldExpressionsBusy, program)) return 0;
  if (Ask(MessageBoxServices().UndoRunning, program)) {
    HelperTrace(L"UNDO: Message not displayed because undo is occurring\n");
    return answer;
  }
  if (global_automated && (global_automated & AUTOMATION_FLAG_HIDDEN) &&
      !(global_automated & AUTOMATION_FLAG_OPEN_DIALOG_SKIP) &&
      (!program || !Ask(DriverServices().Executing, program)) && global_RemotePanelMode == 0) {
    HelperTrace(L"AUTOMATION: Message not displayed because of automation settings, flag=%d\n", global_automated);
    return answer;
  }
  if (global_RemotePanelMode && Ask(MessageBoxServices().QuietOperation, program)) {
    HelperTrace(L"REMOTEPANEL: Message not displayed for remote panel\n");
    return answer;
  }
  if (!(MessageBoxServices().MainWindowExists && MessageBoxServices().MainWindowExists())) {
    if (MessageBoxServices().AutomationNotify)
      MessageBoxServices().AutomationNotify(program, nullptr, text, set[0], set[1], set[2], answer);
    UINT plainType = answer == IDNO ? (type | MB_DEFBUTTON2) : type;
    return MessageBoxServices().PresentPlain ? MessageBoxServices().PresentPlain(text, caption, plainType) : answer;
  }
  if (answer == IDNO) type |= MB_DEFBUTTON2;
  if (program && MessageBoxServices().MainWindowMinimised && MessageBoxServices().MainWindowMinimised() &&
      MessageBoxServices().RestoreMainWindow)
    MessageBoxServices().RestoreMainWindow(program);

  OpenBoxState state(program);
  DWORD result = 0;
  DWORD rememberedType = 0;
  if (messageId && MessageBoxServices().LookupChoice &&
      MessageBoxServices().LookupChoice(messageId, &result, &rememberedType)) {
    HelperTrace(L"MSGBOX IGNORED: %u, %i, %s\n", messageId, static_cast<int>(result), text);
  } else {
    type &= ~(MB_DONT_ASK_AGAIN | MB_DONT_TELL_AGAIN);
    if (messageId && MessageBoxServices().MayRemember && MessageBoxServices().MayRemember(messageId))
      type |= (type & 0xF) ? MB_DONT_ASK_AGAIN : MB_DONT_TELL_AGAIN;
    HWND owner = MessageBoxServices().OwnerWindow ? MessageBoxServices().OwnerWindow() : nullptr;
    if (MessageBoxServices().AutomationNotify)
      MessageBoxServices().AutomationNotify(program, owner, text, set[0], set[1], set[2], answer);
    result = MessageBoxServices().Present ? static_cast<DWORD>(MessageBoxServices().Present(
                                                owner, text, caption, type, program, parent, button1, button2, button3))
                                          : static_cast<DWORD>(answer);
    if ((result & (MB_DONT_ASK_AGAIN | MB_DONT_TELL_AGAIN)) && messageId && MessageBoxServices().StoreChoice)
      MessageBoxServices().StoreChoice(messageId, result, type);
  }
  return static_cast<int>(result & 0xF);
}

int VTXMessageBox(CVTXpart_program* program, LPCWSTR text, UINT type, CWnd* parent, UINT messageId, int def,
                  UINT button1, UINT button2, UINT button3) {
  return VTXMessageBox(program, text, L"", type, parent, messageId, def, button1, button2, button3);
}

int VTXMessageBox(CVTXpart_program* program, LPCWSTR text, UINT captionId, UINT type, CWnd* parent, UINT messageId,
                  int def, UINT button1, UINT button2, UINT button3) {
  return VTXMessageBox(program, text, Loaded(captionId), type, parent, messageId, def, button1, button2, button3);
}

int VTXMessageBox(CVTXpart_program* program, UINT textId, LPCWSTR caption, UINT type, CWnd* parent, int def,
                  UINT button1, UINT button2, UINT button3) {
  return VTXMessageBox(program, Loaded(textId), caption, type, parent, textId, def, button1, button2, button3);
}

int VTXMessageBox(CVTXpart_program* program, UINT textId, UINT captionId, UINT type, CWnd* parent, int def,
                  UINT button1, UINT button2, UINT button3) {
  return VTXMessageBox(program, Loaded(textId), Loaded(captionId), type, parent, textId, def, button1, button2,
                       button3);
}

int VTXMessageBox(CVTXpart_program* program, UINT textId, UINT type, CWnd* parent, int def, UINT button1,
                  UINT button2, UINT button3) {
  return VTXMessageBox(program, Loaded(textId), L"", type, parent, textId, def, button1, button2, button3);
}

CString MBoxStringCat(UINT a, UINT b, UINT c, UINT d) {
  CString text = Loaded(a);
  for (UINT id : {b, c, d}) {
    if (!id) continue;
    text += L" ";
    text += Loaded(id);
  }
  return text;
}

int ConfirmRemoveLearnedFeature(CVTXpart_program* program) {
  if (!program) program = global_part_program_start;
  CVTXcommand* f =
      program && MessageBoxServices().LearnedFeature ? MessageBoxServices().LearnedFeature(program) : nullptr;
  if (!f) return 0;
  CVTXcommand* user = nullptr;
  for (CVTXcommand* c = f; c && !user; c = c->GetNext())
    if (c->use_pointer(f)) user = c;
  int result = 0;
  CString format, text;
  if (user) {
    format = Loaded(657);
    text.Format(format, f->get_id(0, 0).GetString());
    if (Ask(MessageBoxServices().RemoveDependents, program)) {
      result = 1;
    } else {
      int a = VTXMessageBox(program, text, MB_YESNOCANCEL | MB_ICONQUESTION, nullptr, 657u);
      if (a == IDCANCEL) return 2;
      result = a == IDYES ? 1 : 0;
    }
  } else {
    format = Loaded(2307);
    text.Format(format, f->get_id(0, 0).GetString());
    if (Ask(MessageBoxServices().ConfirmRemoval, program) &&
        VTXMessageBox(program, text, MB_YESNO | MB_ICONQUESTION, nullptr, 0u) == IDNO)
      return 2;
  }
  if (result == 0) {
    for (CVTXcommand* c = f->GetNext(); c; c = c->GetNext()) {
      if (!c->use_pointer(f)) continue;
      c->replace_ptr(f, nullptr, -1);
      RefreshCommandText(c->GetOwner(), c);
    }
    if (MessageBoxServices().SetLearnedFeature) MessageBoxServices().SetLearnedFeature(program, f);
  }
  if (MessageBoxServices().ForgetRelativeFeature) MessageBoxServices().ForgetRelativeFeature(program, f);
  return result;
}
