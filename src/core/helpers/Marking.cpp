#include "core/helpers/Marking.h"

#include <set>

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/BlockRules.h"
#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"

namespace {

constexpr int kStartAlign = 1;
constexpr int kLoadProbe = 61;
constexpr int kLoopStart = 70;
constexpr int kMoveClearance = 151;
constexpr int kMoveRotab = 153;
constexpr int kComment = 170;
constexpr int kEndMeasured = 213;
constexpr int kGroupEnd = 753;

int Ask(int (*fn)(CVTXpart_program*), CVTXpart_program* program) { return fn && program ? fn(program) : 0; }

void Mark(CVTXcommand* c) {
  if (!c) return;
  c->mark(Ask(HelperServices().MarkingPass, c->GetOwner()));
}

bool Marked(CVTXcommand* c) { return c->bit(MARKED) != 0; }

// Moves before a command, back to the previous feature or block end, take the marking.
void MovesBefore(CVTXcommand* c, int on) {
  for (CVTXcommand* d = c ? c->GetPrev() : nullptr; d && !d->feature() && !d->is_end_block(); d = d->GetPrev())
    if (d->generates_motion()) d->sbit(MARKED, on);
}

// The arm index (0 to 3) of a command.
int ArmIndex(CVTXcommand* c) {
  int arm = c->GetExecutionArm(false);
  return arm >= 1 && arm <= 4 ? arm - 1 : 0;
}

bool Needed(CVTXpart_program* program, CVTXcommand* c, std::set<CVTXcommand*>& visiting) {
  if (c->bit(EXECUTED_OUT_OF_ORDER)) return true;
  if (!visiting.insert(c).second) return false;  // a reference cycle adds nothing
  for (CVTXcommand* d = program->GetFirstCommand(); d; d = d->GetNext()) {
    if (d == c || !d->use_pointer(c)) continue;
    if (!d->feature() || Needed(program, d, visiting)) return true;
  }
  return false;
}

DWORD g_savedArmBits[4] = {};

}  // namespace

void mark_a_feature(CVTXpart_program* program, CVTXcommand* c) {
  if (!program || !c) return;
  DWORD element = c->get_id_element(0);
  bool hidden = false;
  if (element && HelperServices().ElementVisible && HelperServices().ElementVisible(program, element) &&
      HelperServices().ShowElement) {
    HelperServices().ShowElement(program, element, 0);
    hidden = true;
  }
  if (Marked(c)) {
    if (c->is_start_block()) {
      for (CVTXcommand* d = c; d; d = d->GetNext()) {
        d->sbit(MARKED, 0);
        if (d != c && d->is_end_block()) break;
      }
    } else if (c->is_end_block()) {
      CVTXcommand* d = c;
      for (; d; d = d->GetPrev()) {
        d->sbit(MARKED, 0);
        if (d->is_start_block()) break;
      }
      if (d) c = d;
    } else {
      c->sbit(MARKED, 0);
    }
    MovesBefore(c, 0);
  } else {
    int isStart = 0;
    CVTXcommand* boundary = get_start_or_end_cmd(c, &isStart, 1);
    if (boundary && isStart) {
      c = boundary;
    } else if (c->is_end_block()) {
      CVTXcommand* start = get_start_or_end_cmd(c->GetPrev(), &isStart, 1);
      if (start && isStart) c = start;
    }
    if (c->is_start_block() && c->type() != kStartAlign) {
      Mark(c);
      for (CVTXcommand* d = c->GetNext(); d; d = d->GetNext()) {
        Mark(d);
        if (d->is_end_block()) break;
      }
    } else {
      Mark(c);
    }
    MovesBefore(c, 1);
  }
  if (HelperServices().RefreshProgramText) HelperServices().RefreshProgramText(program);
  if (hidden) HelperServices().ShowElement(program, element, 1);
}

void mark_me_and_my_align(CVTXcommand* c, int withoutAlignment) {
  if (!c) return;
  CVTXpart_program* program = c->GetOwner();
  if (Ask(HelperServices().HasMarkedSet, program) && HelperServices().MarkedSetContains &&
      HelperServices().MarkedSetContains(program, c->get_UID()))
    return;
  c->sbit(MARKED, 1);
  const bool comments = Ask(HelperServices().MarkComments, program) != 0;
  const bool feature = c->feature() != 0;
  if ((feature && c->generates_motion()) || (comments && feature)) {
    bool passedStop = false;
    for (CVTXcommand* d = c->GetPrev(); d; d = d->GetPrev()) {
      int t = d->type();
      if (t == kEndMeasured || t == kLoopStart) break;
      if (d->feature() && (comments || d->generates_motion())) break;
      if (d->generates_motion()) d->sbit(MARKED, 1);
      if (comments && !passedStop && t == kComment) d->sbit(MARKED, 1);
      if (d->feature() || d->is_alignment() || d->is_end_block()) passedStop = true;
    }
  }
  if (feature && c->is_measured_feature_command(1, 0)) {
    for (CVTXcommand* d = c->GetNext(); d; d = d->GetNext()) {
      d->sbit(MARKED, 1);
      if (d->type() == kEndMeasured) break;
    }
  }
  if (feature && Ask(HelperServices().MarkFollowing, program)) {
    for (CVTXcommand* d = c->GetNext(); d; d = d->GetNext()) {
      if (HelperServices().MarkedSetContains && HelperServices().MarkedSetContains(program, d->get_UID())) continue;
      Mark(d);
      if (HelperServices().MarkedSetAdd) HelperServices().MarkedSetAdd(program, d->get_UID());
    }
    if (HelperServices().RefreshProgramText) HelperServices().RefreshProgramText(program);
  }
  if (withoutAlignment) return;
  CVTXcommand* alignment = HelperServices().AlignmentInForce ? HelperServices().AlignmentInForce(c) : nullptr;
  if (!alignment) return;
  Mark(alignment);
  if (!comments) return;
  for (CVTXcommand* d = alignment->GetPrev(); d; d = d->GetPrev()) {
    int t = d->type();
    if (t == kEndMeasured || t == kLoopStart || d->feature()) break;
    if (t == kComment) d->sbit(MARKED, 1);
    else if (t == kStartAlign) Mark(d);
  }
}

void mark_active_tips(CVTXpart_program* program) {
  if (!program) return;
  CVTXcommand* tipChange[4] = {};
  CVTXcommand* probeLoad[4] = {};
  CVTXcommand* rotaryMove = nullptr;
  for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext()) {
    int arm = ArmIndex(c);
    int t = c->type();
    if (c->changes_tip()) {
      tipChange[arm] = c;
    } else if (t == kMoveRotab) {
      rotaryMove = c;
    } else if (t == kLoadProbe) {
      probeLoad[arm] = c;
    } else if (c->generates_motion() && t != kMoveClearance && Marked(c)) {
      for (CVTXcommand** p : {&tipChange[arm], &probeLoad[arm], &rotaryMove}) {
        if (*p) (*p)->sbit(MARKED, 1);
        *p = nullptr;
      }
    } else if (c->is_flow_command() && Marked(c)) {
      rotaryMove = nullptr;
      for (CVTXcommand*& tc : tipChange) tc = nullptr;
    }
  }
}

int MultipleArmBitsMatch(CVTXcommand* a, CVTXcommand* b) {
  return a && b && a->GetExecutionArm(false) == b->GetExecutionArm(false) ? 1 : 0;
}

void RedrawElementsFollowing(CVTXpart_program* program, CVTXcommand* command, int features, int dimensionInfos,
                             int pointInfos) {
  if (!program || !command) return;
  for (CVTXcommand* c = command; c; c = c->GetNext()) {
    if ((features && c->is_feature()) || (dimensionInfos && c->is_dimensionInfo()) ||
        (pointInfos && c->is_pointInfo()))
      c->draw_element(1);
  }
}

void RedrawRelatedElements(CVTXpart_program* program, CVTXcommand* command) {
  if (!program || !command) return;
  for (CVTXcommand* c = command->GetNext(); c; c = c->GetNext())
    if (c->use_pointer(command)) c->draw_element(1);
}

void set_arm_state_bits(CVTXpart_program* program, DWORD bits, int set, int restore) {
  auto fn = HelperServices().ArmStateWord;
  if (!program || !fn) return;
  for (int arm = 1; arm <= 4; ++arm) {
    DWORD* word = fn(program, arm);
    if (!word) continue;
    bool on = set != 0;
    if (restore) {
      on = g_savedArmBits[arm - 1] != 0;
    } else {
      g_savedArmBits[arm - 1] = *word & bits;
    }
    *word = on ? (*word | bits) : (*word & ~bits);
  }
}

int IsPartProgramValid(CVTXpart_program* program) {
  if (!program || !global_part_program_start) return 0;
  for (CVTXpart_program* p = global_part_program_start->NextProgram; p; p = p->NextProgram)
    if (p == program) return 1;
  return 0;
}

CVTXcommand* get_element_app_id(CVTXpart_program* program, DWORD element) {
  if (!program || !HelperServices().ElementCommand) return nullptr;
  return HelperServices().ElementCommand(program, element);
}

void group_marked_run(CVTXpart_program* program, CVTXcommand* last, CVTXcommand*, LPCWSTR name) {
  if (!program || !last) return;
  CVTXcommand* s = last;
  while (s->GetPrev() && Marked(s) && s->type() != kGroupEnd) s = s->GetPrev();
  for (CVTXcommand* d = s->GetNext(); d; d = d->GetNext()) {
    if (d->feature() || d->is_alignment()) {
      s = d->GetPrev();
      break;
    }
  }
  while (s && s->type() == kComment) s = s->GetPrev();
  if (!s) return;
  if (s != last)
    for (CVTXcommand* d = s->GetNext(); d; d = d->GetNext()) {
      d->sbit(GROUP_OWNED, 1);
      d->sbit(HIDE_IF_GROUP_OWNED, 1);
      if (d == last) break;
    }
  CVTXcommand* first = s->GetNext() ? s->GetNext() : s;
  CVTXcommand* after = last->GetNext();
  CVTXcommand* group =
      HelperServices().WrapInGroup ? HelperServices().WrapInGroup(program, first, last, name) : nullptr;
  if (group) {
    if (CVTXcommand* before = group->GetPrev()) before->MatchExecutionArmsToMine(group);
    if (after) after->MatchExecutionArmsToMine(group);
  }
}

int is_needed_by_reference(CVTXpart_program* program, CVTXcommand* command) {
  if (!program || !command) return 0;
  std::set<CVTXcommand*> visiting;
  return Needed(program, command, visiting) ? 1 : 0;
}
