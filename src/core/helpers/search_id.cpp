#include "core/helpers/search_id.h"

#include "core/command/CommandFlags.h"
#include "core/command/CommandTypes.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"

namespace {

constexpr int kRecallAlign = 10;
constexpr int kStartSubroutine = 75;

// A subroutine start linked to its caller for the length of one search; the link is
// undone when the search returns, whatever the path.
class CallerLink {
 public:
  ~CallerLink() {
    if (m_start) m_start->SetPrevLink(nullptr);
  }
  void Link(CVTXcommand* subStart, CVTXcommand* caller) {
    m_start = subStart;
    subStart->SetPrevLink(caller);
  }
  bool Active() const { return m_start != nullptr; }

 private:
  CVTXcommand* m_start = nullptr;
};

CString TrimmedRight(LPCWSTR text) {
  CString s(text);
  s.TrimRight(L' ');
  return s;
}

bool Matches(CVTXcommand* c, const CString& id, bool loose) {
  CString mine = c->get_id(1, 0);
  if (loose) {
    int b = mine.Find(L'[');
    if (b >= 0) mine = mine.Left(b);
  }
  mine.TrimRight(L' ');
  if (!mine.IsEmpty() && mine.CompareNoCase(id) == 0) return true;
  if (!mine.IsEmpty() && c->type() == kRecallAlign && c->bit(EXTERNAL)) {
    if (auto fn = HelperServices().RecalledAlignmentName) return fn(c).CompareNoCase(id) == 0;
  }
  return false;
}

// The command itself, then its chain of earlier instances.
CVTXcommand* MatchWithInstances(CVTXcommand* c, const CString& id, bool loose) {
  for (CVTXcommand* i = c; i; i = i->GetPrevInstance())
    if (Matches(i, id, loose)) return i;
  return nullptr;
}

bool InScript(CVTXcommand* c, bool scriptBlock) { return !scriptBlock || c->bit(SBL_OWNED); }

CVTXcommand* WalkBack(CVTXcommand* from, const CString& id, bool loose, bool scriptBlock) {
  for (CVTXcommand* c = from; c && InScript(c, scriptBlock); c = c->GetPrev())
    if (CVTXcommand* f = MatchWithInstances(c, id, loose)) return f;
  return nullptr;
}

CVTXcommand* WalkForward(CVTXcommand* from, const CString& id, bool loose, bool scriptBlock) {
  for (CVTXcommand* c = from; c && InScript(c, scriptBlock); c = c->GetNext())
    if (CVTXcommand* f = MatchWithInstances(c, id, loose)) return f;
  return nullptr;
}

CVTXcommand* WalkOutwards(CVTXcommand* start, const CString& id, bool loose, bool scriptBlock) {
  CVTXcommand* back = start;
  CVTXcommand* fwd = start ? start->GetNext() : nullptr;
  if (back && !InScript(back, scriptBlock)) back = nullptr;
  if (fwd && !InScript(fwd, scriptBlock)) fwd = nullptr;
  while (back || fwd) {
    if (back) {
      if (CVTXcommand* f = MatchWithInstances(back, id, loose)) return f;
      back = back->GetPrev();
      if (back && !InScript(back, scriptBlock)) back = nullptr;
    }
    if (fwd) {
      if (CVTXcommand* f = MatchWithInstances(fwd, id, loose)) return f;
      fwd = fwd->GetNext();
      if (fwd && !InScript(fwd, scriptBlock)) fwd = nullptr;
    }
  }
  return nullptr;
}

CVTXcommand* FromReferenceTable(CVTXpart_program* program, const CString& name) {
  if (!HelperServices().HasFeatureReferenceTable || !HelperServices().HasFeatureReferenceTable(program) ||
      !HelperServices().FindFeatureReference)
    return nullptr;
  return HelperServices().FindFeatureReference(program, name);
}

CVTXcommand* PlainSearch(CVTXpart_program* program, const CString& id, int modeSwitch, int mode, CVTXcommand* start,
                         bool loose, bool scriptBlock) {
  CVTXcommand* found = nullptr;
  if (!modeSwitch) {
    found = WalkBack(start, id, loose, false);
  } else {
    switch (mode) {
      case 0: found = WalkForward(program->GetFirstCommand(), id, loose, false); break;
      case 1:
        found = WalkBack(start, id, loose, scriptBlock);
        if (!found) found = WalkForward(start, id, loose, scriptBlock);
        break;
      case 2:
        found = WalkForward(start, id, loose, scriptBlock);
        if (!found) found = WalkBack(start, id, loose, scriptBlock);
        break;
      case 3: found = WalkOutwards(start, id, loose, scriptBlock); break;
      default: break;
    }
  }
  if (!found) found = FromReferenceTable(program, id);
  return found;
}

// The start where the reference stands, checked to be in the program's list; on the
// way back a subroutine body may be linked to its caller (execution only).
CVTXcommand* CheckedStart(CVTXpart_program* program, CVTXcommand* start, CallerLink& link) {
  CVTXcommand* current = program->GetCurrentCommand();
  CVTXcommand* head = program->GetFirstCommand();
  if (!start) return current;
  if (!current || !head) return start;
  CVTXcommand* back = start;
  CVTXcommand* fwd = start->GetNext();
  while (back || fwd) {
    if (back) {
      if (back == current || back == head) return start;
      if (back->type() == kStartSubroutine && !back->GetPrev()) {
        bool reachCaller =
            HelperServices().SubroutineSearchesCaller && HelperServices().SubroutineSearchesCaller(program);
        bool executing = HelperServices().ExecuteMode && HelperServices().ExecuteMode(program) != 0;
        CVTXcommand* caller = HelperServices().SubroutineCaller ? HelperServices().SubroutineCaller(back) : nullptr;
        if (!reachCaller || !executing || !caller || link.Active()) return start;
        link.Link(back, caller);
      }
      back = back->GetPrev();
    }
    if (fwd) {
      if (fwd == current || fwd == head) return start;
      fwd = fwd->GetNext();
    }
  }
  return current;
}

bool IsPattern(const CString& id, bool loose) {
  if (id.Left(7) == L"GETHIT(") return true;
  if (!loose) return false;
  return id.FindOneOf(L":?*[") >= 0 || id.Find(L"..") >= 0;
}

CVTXcommand* Proxy(CVTXpart_program* program, const CString& id, int modeSwitch, int mode, CVTXcommand* start) {
  if (CVTXcommand* c = PlainSearch(program, id, modeSwitch, mode, start, false, false)) return c;
  auto fn = HelperServices().CreateSearchIdProxy;
  return fn ? fn(program, id, modeSwitch, mode, start) : nullptr;
}

// Parses the id; the GETHIT argument is quoted and parsed again when the first parse
// fails. Returns true with *found set when the parse decided the answer.
bool ByExpression(CVTXpart_program* program, CString& id, CVTXcommand* start, CVTXcommand** found) {
  auto fn = HelperServices().EvaluateReferenceId;
  if (!fn) return false;
  int r = fn(program, id, start, found);
  if (r == -1 && id.Left(7) == L"GETHIT(") {
    int k = id.Find(L']');
    if (k >= 7) {
      id = CString(L"GETHIT(\"") + id.Mid(7, k - 7 + 1) + L"\"" + id.Mid(k + 1);
      r = fn(program, id, start, found);
    }
  }
  return r == 1;
}

}  // namespace

CVTXcommand* search_id(CVTXpart_program* program, LPCWSTR idText, int modeSwitch, int mode, CVTXcommand* start,
                       int loose, int scriptBlock) {
  if (!idText) return nullptr;
  CString id = TrimmedRight(idText);
  if (id.IsEmpty()) return nullptr;
  if (!program) program = global_part_program_active;
  if (!program) return nullptr;
  if (auto fn = HelperServices().CommitPendingEdit) fn(program);

  CallerLink link;
  start = CheckedStart(program, start, link);
  bool script = modeSwitch && mode >= 1 && mode <= 3 && scriptBlock;
  if (script && (!start || !start->bit(SBL_OWNED))) return FromReferenceTable(program, id);

  if (IsPattern(id, loose != 0)) {
    if (id.FindOneOf(L":?*") >= 0 || id.Find(L"..") >= 0) return Proxy(program, id, modeSwitch, mode, start);
    const CString original = id;
    CVTXcommand* found = nullptr;
    if (ByExpression(program, id, start, &found)) return found;
    int bracket = original.Find(L'[');
    CString base = bracket >= 0 ? original.Left(bracket) : CString();
    if (!base.IsEmpty() && search_id(program, base, modeSwitch, mode, start, loose, 0))
      return Proxy(program, original, modeSwitch, mode, start);
    if (HelperServices().HasFeatureReferenceTable && HelperServices().HasFeatureReferenceTable(program)) {
      CString normal =
          HelperServices().NormalizeIndexLists ? HelperServices().NormalizeIndexLists(program, original) : original;
      if (CVTXcommand* c =
              HelperServices().FindFeatureReference ? HelperServices().FindFeatureReference(program, normal) : nullptr)
        return c;
      return search_id(program, original, modeSwitch, mode, start, 0, 0);
    }
  }
  return PlainSearch(program, id, modeSwitch, mode, start, loose != 0, script);
}

ULONGLONG search_id2(CVTXpart_program* program, const wchar_t* id, int modeSwitch, int mode, CVTXcommand* start,
                     int loose) {
  CVTXcommand* c = search_id(program, id, modeSwitch, mode, start, loose, 0);
  return c ? c->get_UID() : 0;
}

int replace_pointer(CVTXpart_program* program, CVTXcommand* oldCommand, CVTXcommand* newCommand) {
  if (!oldCommand || !newCommand) return 0;
  if (!program) program = global_part_program_active;
  if (!program) return 0;
  CString oldId = oldCommand->get_id(0, 0);
  CString newId = newCommand->get_id(0, 0);
  auto repoint = [&](CVTXpart_program* holder, CVTXcommand* c, bool withExpressions) {
    bool uses = c->use_pointer(oldCommand) != 0;
    if (withExpressions && !uses && HelperServices().ExpressionRefersTo && !oldCommand->bit(ISSEARCHID))
      uses = HelperServices().ExpressionRefersTo(holder, c, oldCommand) != 0;
    if (uses && HelperServices().QueueCommandTextUpdate) HelperServices().QueueCommandTextUpdate(c);
    c->replace_ptr(oldCommand, newCommand, -1);
    if (withExpressions && HelperServices().RenameExpressionReferences && oldId.CompareNoCase(newId) != 0)
      HelperServices().RenameExpressionReferences(holder, c, oldId, newId);
  };
  if (oldCommand->is_pointed_to()) {
    for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext()) repoint(program, c, true);
  }
  if (program->GetCurrentCommand() == oldCommand) program->SetCurrentCommand(newCommand);
  if (program->GetFirstCommand() == oldCommand) program->SetFirstCommand(newCommand);
  if (HelperServices().AttachingCommand) {
    ULONGLONG uid = 0;
    CVTXpart_program* holder = nullptr;
    for (int i = 0; HelperServices().AttachingCommand(program, i, &uid, &holder); ++i) {
      if (CVTXcommand* c = search_UID(holder, uid)) repoint(holder, c, false);
    }
  }
  return 0;
}
