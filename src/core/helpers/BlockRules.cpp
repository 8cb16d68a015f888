#include "core/helpers/BlockRules.h"

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/search_UID.h"

namespace {

constexpr int kStartAlign = 1;
constexpr int kEndAlign = 19;
constexpr int kGoto = 73;
constexpr int kIfGoto = 74;
constexpr int kMoveSweep = 158;
constexpr int kGroupStart = 752;
constexpr int kGroupEnd = 753;
constexpr int kHeader = 12345;
constexpr int kScript = 12346;
constexpr int kEndScript = 12347;

bool IsBoundary(CVTXcommand* c, int* isStart) {
  if (c->is_start_block()) {
    *isStart = 1;
    return true;
  }
  if (c->is_end_block()) {
    *isStart = 0;
    return true;
  }
  return false;
}

CVTXcommand* GroupEnd(CVTXcommand* start) {
  auto fn = HelperServices().GroupEndUid;
  return fn ? search_UID(start->GetOwner(), fn(start)) : nullptr;
}

bool InRange(int t, int lo, int hi) { return t >= lo && t <= hi; }

bool IsPassThroughType(int r) {
  static const int kTypes[] = {21, 51, 60, 61, 116, 119, 130, 162, 170, 190, 193, 194, 196, 900, 901, 1000, 1200, 12352};
  for (int t : kTypes)
    if (r == t) return true;
  return InRange(r, 100, 103) || InRange(r, 110, 112) || InRange(r, 179, 181) || InRange(r, 1100, 1112) ||
         InRange(r, 1114, 1118);
}

int DefaultAlignmentStep(CVTXcommand* c) {
  int own = c->type();
  bool boundaryMet = false;
  bool boundaryIsStartAlign = false;
  for (CVTXcommand* d = c; d; d = d->GetPrev()) {
    int isStart = 0;
    if (!boundaryMet && IsBoundary(d, &isStart)) {
      boundaryMet = true;
      boundaryIsStartAlign = isStart && d->type() == kStartAlign;
    }
    if ((!boundaryMet && (own == 11 || own == 9 || own > 18 || own <= 0)) || (boundaryMet && !boundaryIsStartAlign))
      return 1;
    int t = d->type();
    if (InRange(t, 2, 8) || t == 10 || InRange(t, 12, 18)) return t;
  }
  return boundaryMet && boundaryIsStartAlign ? 2 : 1;
}

}  // namespace

CVTXcommand* get_start_or_end_cmd(CVTXcommand* command, int* isStart, int backwards) {
  int dummy = 0;
  if (!isStart) isStart = &dummy;
  *isStart = 0;
  for (CVTXcommand* c = command; c; c = backwards ? c->GetPrev() : c->GetNext()) {
    int s = 0;
    if (IsBoundary(c, &s)) {
      *isStart = s;
      return c;
    }
  }
  return nullptr;
}

int get_start_or_end_type(CVTXcommand* command, int* isStart, int backwards) {
  CVTXcommand* c = get_start_or_end_cmd(command, isStart, backwards);
  return c ? c->type() : 0;
}

int am_i_inside_a_block(CVTXcommand* command) {
  int isStart = 0;
  return get_start_or_end_cmd(command, &isStart, 1) && isStart ? 1 : 0;
}

bool is_in_group(CVTXcommand* command, bool* collapsed) {
  if (collapsed) *collapsed = false;
  for (CVTXcommand* c = command; c; c = c->GetPrev()) {
    int t = c->type();
    if (t == kGroupEnd) return false;
    if (t == kGroupStart) {
      auto fn = HelperServices().GroupShowDetails;
      if (collapsed) *collapsed = fn ? fn(c) == 0 : false;
      return true;
    }
  }
  return false;
}

int get_default_type(CVTXcommand* command, int r) {
  if (IsPassThroughType(r) || !command) return r;
  if (r == 1) return DefaultAlignmentStep(command);
  for (CVTXcommand* c = command; c; c = c->GetPrev()) {
    int t = c->type();
    switch (r) {
      case 505:
        if (InRange(t, 505, 599) && t != 597) return t;
        break;
      case 104:
        if (c->is_hit()) return t;
        break;
      case 201:
        if (InRange(t, 201, 210)) return t;
        break;
      case 150:
        if (InRange(t, 150, 162)) return t;
        break;
      default: return r;
    }
  }
  return r;
}

int can_cut_here(CVTXcommand* first, CVTXcommand* last) {
  if (!first || !last) return 0;
  bool startSeen = false;
  bool lastWasEnd = false;
  CVTXcommand* c = first;
  CVTXcommand* after = nullptr;  // the command after the walk
  while (c) {
    int t = c->type();
    if (t == kScript && first->type() == kScript) {
      if (last->type() == kEndScript) return 1;
      CVTXcommand* run = c->GetNext();
      bool passedLast = c == last;
      while (run && run->bit(SBL_OWNED)) {
        if (run == last && run->type() != kEndScript) return 0;
        if (run == last) passedLast = true;
        run = run->GetNext();
      }
      if (!run || passedLast) {
        after = run;
        break;
      }
      c = run;
      continue;
    }
    if (t == kGroupStart) {
      if (c == last) return 0;
      CVTXcommand* end = GroupEnd(c);
      CVTXcommand* d = c->GetNext();
      for (; d && d != end; d = d->GetNext())
        if (d == last) return 0;
      if (!d) return 0;
      if (d == last) return 1;
      c = d->GetNext();
      continue;
    }
    if (t == kEndScript && last->type() == kEndScript) {
      for (CVTXcommand* b = c->GetPrev(); b; b = b->GetPrev()) {
        if (b->type() == kEndScript) break;
        if (b->type() == kScript) return 0;
      }
    }
    if (t == kGroupEnd) return 0;
    int isStart = 0;
    if (IsBoundary(c, &isStart)) {
      if (isStart) {
        startSeen = true;
      } else if (!startSeen) {
        int s = 0;
        if (get_start_or_end_cmd(c->GetPrev(), &s, 1) && s) return 0;
      }
      lastWasEnd = !isStart;
    }
    if (c == last) {
      after = c->GetNext();
      break;
    }
    c = c->GetNext();
  }
  if (!startSeen || lastWasEnd) return 1;
  for (CVTXcommand* d = after; d; d = d->GetNext()) {
    int s = 0;
    if (!IsBoundary(d, &s)) continue;
    return s ? 1 : 0;
  }
  return 1;
}

int can_insert_here(CVTXcommand* place, CVTXcommand* firstNew) {
  if (place && place->type() == kHeader && place->GetNext()) return 0;
  if (place && firstNew && firstNew->type() != 0 && HelperServices().QueueCommandTextUpdate) {
    for (CVTXcommand* c : {place, place->GetNext()})
      if (c && (c->type() == kGoto || c->type() == kIfGoto)) HelperServices().QueueCommandTextUpdate(c);
  }
  int isStart = 0;
  CVTXcommand* boundary = place ? get_start_or_end_cmd(place, &isStart, 1) : nullptr;
  bool collapsed = false;
  if (place && is_in_group(place, &collapsed) && collapsed) {
    CVTXpart_program* program = place->GetOwner();
    bool pasting = HelperServices().EditWindowPasting && program && HelperServices().EditWindowPasting(program);
    if (!global_automated && !pasting) return 0;
  }
  enum Rules { OUTSIDE, ALIGNMENT, DIMENSION, FEATURE, SWEEP, GENERAL } rules = OUTSIDE;
  if (boundary && isStart) {
    int t = boundary->type();
    if (t == kStartAlign) rules = ALIGNMENT;
    else if (InRange(t, 1000, 1999)) rules = DIMENSION;
    else if (boundary->is_measured_feature_command(0, 0)) rules = FEATURE;
    else if (t == kMoveSweep) rules = SWEEP;
    else if (t == kGroupStart) rules = OUTSIDE;
    else rules = GENERAL;
  }
  for (CVTXcommand* c = firstNew; c; c = c->GetNext()) {
    switch (rules) {
      case ALIGNMENT: if (!c->can_insert_in_aln()) return 0; break;
      case DIMENSION: if (!c->can_insert_in_dim()) return 0; break;
      case FEATURE: if (!c->can_insert_in_fet()) return 0; break;
      case SWEEP: if (!c->can_insert_in_sweep()) return 0; break;
      case GENERAL:
      case OUTSIDE:
        if (rules == GENERAL && !c->can_insert_in_between()) return 0;
        if (c->is_dim_location_axis() && !(HelperServices().LocationHeader && HelperServices().LocationHeader(c)))
          return 0;
        if (c->is_start_block()) {
          int st = 0;
          CVTXcommand* end = get_start_or_end_cmd(c->GetNext(), &st, 0);
          if (end && !st) c = end;  // a complete new block goes in whole
        }
        break;
    }
  }
  return 1;
}

int used_by_alignment(CVTXcommand* command) {
  if (!command) return 0;
  bool inside = false;
  for (CVTXcommand* c = command->GetNext(); c; c = c->GetNext()) {
    int t = c->type();
    if (t == kStartAlign) inside = true;
    if (inside && c->use_pointer(command)) return 1;
    if (t == kEndAlign) inside = false;
  }
  return 0;
}

int is_in_align(CVTXcommand* command) {
  if (!command) return 0;
  for (CVTXcommand* d = command; d; d = d->GetNext()) {
    if (!d->feature()) continue;
    if (d != command && !d->use_pointer(command)) continue;
    if (used_by_alignment(d) || (d != command && is_in_align(d))) return 1;
  }
  return 0;
}

int feature_markable_in_mode(CVTXpart_program* program, CVTXcommand* command, int keep) {
  auto fn = HelperServices().MarkingMode;
  int mode = fn && program ? fn(program) : 0;
  if (mode == 0) return 1;
  if (mode == 1) return keep == 0 && is_in_align(command) ? 0 : 1;
  return 0;
}
