// Flag changes and tests, marking passes and the execution entry.
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {
constexpr DWORD kArmMarking = 0x40000000u;
constexpr DWORD kPassMarking = 0x80000000u;
}  // namespace

// 0 normal, 1 arm marking, 2 pass marking.
int CVTXcommand::MarkingMode() const {
  if (!m_owner) return 0;
  if (m_owner->MarkMode & kArmMarking) return 1;
  if (m_owner->MarkMode & kPassMarking) return 2;
  return 0;
}

void CVTXcommand::sbit(const CBitVector& flag, int value) {
  CVTXpart_program* p = m_owner;
  const bool isMarked = flag == MARKED;
  const bool recordable = isMarked && p && !p->UndoStack.UndoInProgress && p->ExecuteMode == 0;
  const int previous = recordable ? bit(MARKED) : 0;

  if (flag == EXECUTING && value == 0 && m_flags.Intersects(EXECUTING)) {
    m_flags.Set(EXECUTING, 0);
  } else if (isMarked) {
    const DWORD m = p ? p->MarkMode : 0;
    switch (MarkingMode()) {
      case 1: {
        if (p->LockMarkedSets) break;
        const DWORD arms = m & ~kArmMarking;
        if ((value ? arms : 0u) != (m_markWord & m)) m_markWord ^= arms;
        break;
      }
      case 2:
        if ((value ? m : 0u) != (m_markWord & m)) m_markWord ^= m;
        break;
      default:
        m_flags.Set(MARKED, value);
    }
    if (p && bit(MARKED) && p->EWMarkDependMode)
      if (auto fn = CommandServices().MarkExpressionReferences) fn(p, this);
    if (p && bit(MARKED) && p->EWMarkChildMode) mark_child();
  } else {
    m_flags.Set(flag, value);
  }

  if (recordable && !p->UndoStack.UndoInProgress && p->ExecuteMode == 0 && bit(MARKED) != previous)
    p->UndoStack.Push(new CUndoFlagWordBitChange(p, this, MARKED, previous));
}

int CVTXcommand::bit(const CBitVector& flag) {
  CVTXpart_program* p = m_owner;
  if (flag == EXECUTING && !m_flags.Intersects(EXECUTING)) {
    if (!p) return 0;
    const int arm = p->ExecutingArm;
    bool zero = false;
    if (!p->MultiArmMode) {
      zero = GetHasBeenExecuted(arm) != 0;
    } else if (IsMarkedForMoreThanOneArm()) {
      zero = GetHasBeenExecuted(arm) || (CommandRequiresSynchronization() && arm > GetExecutionArm(false));
    } else {
      const int syncArm = CommandRequiresSynchronization() ? GetExecutionArm(false) : 0;
      for (int a = 1; a <= 4 && !zero; ++a) {
        const bool counts = syncArm ? a == syncArm : IsMarkedForArm(a) != 0;
        if (counts && GetHasBeenExecuted(a)) zero = true;
      }
    }
    if (zero || p->PathMode) return 0;
    if (p != global_part_program_active) return 0;
    WaitingDiagnostic();
    return 1;
  }
  if (flag == MARKED) {
    if (!can_be_unmarked()) return 1;
    if (MarkingMode()) return (m_markWord & (p ? p->MarkMode : 0)) ? 1 : 0;
  }
  return m_flags.Intersects(flag);
}

int CVTXcommand::bit(int n) { return bit(CBitVector(n)); }

void CVTXcommand::toggle(const CBitVector& flag) {
  if (flag == MARKED && m_owner) {
    const DWORD m = m_owner->MarkMode;
    if (m & kArmMarking) {
      m_markWord ^= (m & ~kArmMarking);
      return;
    }
    if (m & kPassMarking) {
      m_markWord ^= m;
      return;
    }
  }
  m_flags ^= flag;
}

void CVTXcommand::mark(int arg) {
  if (m_markingGuard) return;
  struct Guard {
    int& g;
    int old;
    explicit Guard(int& x) : g(x), old(x) { g = 1; }
    ~Guard() { g = old; }
  } guard(m_markingGuard);
  CVTXpart_program* p = m_owner;
  bool ownsPass = false;
  if (p && !p->PassSet) {
    p->PassSet = new CCommandIndex(CCommandIndex::BY_UID);
    ownsPass = true;
  }
  struct PassOwner {
    CVTXpart_program* p;
    bool owns;
    ~PassOwner() {
      if (owns) {
        delete p->PassSet;  // the commands themselves are not deleted
        p->PassSet = nullptr;
      }
    }
  } passOwner{p, ownsPass};
  if (p && p->PassSet->Find(get_UID())) return;
  markprivate(arg);
  if (p && p->PassSet) p->PassSet->Insert(get_UID(), this);
}

int CVTXcommand::execute(int a, int b) {
  if (!IsCommandTypeRegistered(type())) {
    // Types the factory can make but the table does not list are never run.
    auto box = CommandServices().MessageBox;
    if (m_owner && m_owner->ExecuteMode && box) box(m_owner, 7, TypeDescription().GetString(), 48);
    return 0;
  }
  const int t = type();
  if (m_measureCount < 0 && t != 70 && t != 71) m_measureCount = -m_measureCount;
  return executeprivate(a, b);
}

int CVTXcommand::can_be_unmarked() { return generates_motion() ? 1 : 0; }

int CVTXcommand::should_print() { return can_be_unmarked() && !bit(MARKED) ? 0 : 1; }

int CVTXcommand::stop_step_mode() {
  if (generates_motion() && bit(MARKED)) {
    if (!m_owner || m_owner->ExecuteMode == 0 || IsExecutedByArm(m_owner->ExecutingArm)) return 1;
  }
  return command_branches() && (!m_owner || m_owner->ExecutingArm <= 1) ? 1 : 0;
}

namespace {
// The last waiting message and how often it repeated, shared by all commands.
CString g_lastWaiting;
int g_waitingRepeats = 0;

CString Describe(CVTXcommand* c) {
  if (!c) return L"NULL";
  CString s;
  const CString id = c->get_id(1, 1);
  const unsigned long long uid = c->get_UID();
  if (!id.IsEmpty()) s.Format(L"%s = %s (%I64u)", id.GetString(), c->TypeDescription().GetString(), uid);
  else s.Format(L"%s (%I64u)", c->TypeDescription().GetString(), uid);
  return s;
}
}  // namespace

// Execution waits on this command: after more than 20 repeats of one message it is
// shown in the status bar (when there is a main frame) and written to the trace.
void CVTXcommand::WaitingDiagnostic() {
  CVTXpart_program* p = m_owner;
  const CString executing = Describe(p ? p->ExecutingCommand : nullptr);
  CString format;
  if (!format.LoadString(5889)) format = L"%s %s";
  CString message;
  message.Format(format.GetString(), executing.GetString(), Describe(this).GetString());
  if (message == g_lastWaiting) {
    ++g_waitingRepeats;
  } else {
    g_waitingRepeats = 0;
    g_lastWaiting = message;
  }
  const int machineMode = CommandServices().MachineMode && p ? CommandServices().MachineMode(p) : 0;
  if (!CommandServices().ShowStatusMessage || g_waitingRepeats <= 20 || machineMode == 1) return;
  g_waitingRepeats = 0;
  const CString shown = CommandServices().StatusText ? CommandServices().StatusText() : CString();
  if (message.CompareNoCase(shown.GetString()) != 0 && executing != L"NULL")
    CommandServices().ShowStatusMessage(message);
}
