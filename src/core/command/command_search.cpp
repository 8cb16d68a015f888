// Context search: the nearest commands of asked kinds before (search_up) or after
// (search_down) a command, in place of state kept in each command.
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/program/part_program.h"

namespace {
enum Mask { FIRST, SECOND };

struct Walk {
  CVTXcommand* self;
  bool up;
  int fcf;
  DWORD masks[2];
  DWORD* bits[2];
  CVTXcommand** found;
  int next = 0;
  bool passedMeasuredFeature = false;

  bool Asked(Mask m, DWORD bit) const { return (masks[m] & bit) != 0; }
  void Take(Mask m, DWORD bit, CVTXcommand* c) {
    found[next] = c;
    if (bits[FIRST]) bits[FIRST][next] = m == FIRST ? bit : 0;
    if (bits[SECOND]) bits[SECOND][next] = m == SECOND ? bit : 0;
    ++next;
    masks[m] &= ~bit;
  }
};

bool In(int t, int lo, int hi) { return t >= lo && t <= hi; }

// Whether c of type t is of the kind of one bit.
bool Matches(Walk& w, Mask m, DWORD bit, CVTXcommand* c, int t, CVTXcommand** entry) {
  *entry = c;
  if (m == FIRST) {
    switch (bit) {
      case 0x1: return c->is_alignment() != 0;
      case 0x2: return t == 21;
      case 0x4: return c->is_hit() || (!w.up && t == 213);
      case 0x8: return c->feature() != 0;
      case 0x10: return t == 1000 || t == 1200;
      case 0x20: return t == w.self->type();
      case 0x40: return t == 103;
      case 0x80: return t == 51;
      case 0x100: return t == 101;
      case 0x200: return t == 100;
      case 0x400: return t == 102;
      case 0x1000: return t == 45;
      case 0x2000: return t == 46;
      case 0x4000: return t == 130;
      case 0x8000:
        if (!w.up) return false;
        if (t == 151 || (t == 130 && !w.passedMeasuredFeature)) return true;
        if (t == 213 || In(t, 601, 657)) {
          *entry = nullptr;
          return true;
        }
        return false;
      case 0x10000: return !w.up && t == 170;
      case 0x20000: return In(t, 1100, 1105) || In(t, 1110, 1112) || In(t, 1114, 1118) || t == 1209;
      case 0x40000: return t == 1106 || t == 1107;
      case 0x80000: return t == 1007 || t == 1010 || t == 1108 || t == 1109;
      case 0x100000: return In(t, 1002, 1005) || t == 1008 || t == 1009 || t == 1206 || In(t, 1210, 1216);
      case 0x200000: return t == 180;
      case 0x400000: return t == 190;
      case 0x800000: return t == 181;
      case 0x1000000: return t == 61;
      case 0x2000000: return t == 193;
      case 0x4000000: return t == 194;
      case 0x8000000: return t == 99;
      case 0x10000000: return t == 1299;
      case 0x20000000: return t == 47;
      case 0x40000000: return t == 62 && c->IsMarkedForArm(1);
      case 0x80000000: return t == 140;
      default: return false;
    }
  }
  switch (bit) {
    case 0x1: return t == 110;
    case 0x4: return t == 113;
    case 0x8: return t == 114;
    case 0x10: return t == 168;
    case 0x20: return t == 117;
    case 0x40: return t == 196;
    case 0x80: return t == 119;
    case 0x100: return t == 118;
    case 0x200: return t == 120;
    case 0x400: return t == 231;
    case 0x800: return t == 116;
    case 0x1000: return t == 232;
    case 0x2000: return t == 111;
    case 0x4000: return t == 1001 || t == 1201;
    case 0x80000: return t == 12355;
    case 0x100000: return t == 184;
    case 0x200000: return t == 900;
    case 0x400000: return t == 12350;
    case 0x800000: return t == 12346;
    case 0x1000000: return t == 12352;
    default: return false;
  }
}

struct Try {
  Mask mask;
  DWORD bit;
};
// The order in which the kinds are tried; the first asked kind that matches wins.
// (The tip-change bit 0x800 of the first mask is handled before these.)
const Try kOrder[] = {
    {FIRST, 0x1},        {FIRST, 0x80000},   {FIRST, 0x20000},   {FIRST, 0x40000},   {FIRST, 0x100000},
    {SECOND, 0x100000},  {FIRST, 0x2},       {FIRST, 0x8000},    {FIRST, 0x40},      {SECOND, 0x1},
    {FIRST, 0x80},       {FIRST, 0x1000000}, {FIRST, 0x200},     {FIRST, 0x8000000}, {SECOND, 0x10},
    {SECOND, 0x80},      {SECOND, 0x200000}, {SECOND, 0x200},    {FIRST, 0x40000000}, {FIRST, 0x80000000},
    {FIRST, 0x100},      {FIRST, 0x400},     {FIRST, 0x1000},    {FIRST, 0x2000},    {FIRST, 0x20000000},
    {FIRST, 0x4000},     {FIRST, 0x10000000}, {FIRST, 0x200000}, {FIRST, 0x400000},  {FIRST, 0x800000},
    {FIRST, 0x2000000},  {FIRST, 0x4000000}, {FIRST, 0x4},       {FIRST, 0x8},       {FIRST, 0x10},
    {SECOND, 0x4000},    {FIRST, 0x20},      {FIRST, 0x10000},   {SECOND, 0x4},      {SECOND, 0x2000},
    {SECOND, 0x400},     {SECOND, 0x800},    {SECOND, 0x1000},   {SECOND, 0x8},      {SECOND, 0x20},
    {SECOND, 0x40},      {SECOND, 0x100},    {SECOND, 0x80000},  {SECOND, 0x1000000}, {SECOND, 0x400000},
    {SECOND, 0x800000},
};

void MatchKinds(Walk& w, CVTXcommand* c, int t) {
  for (const Try& k : kOrder) {
    if (!w.Asked(k.mask, k.bit)) continue;
    CVTXcommand* entry = nullptr;
    if (Matches(w, k.mask, k.bit, c, t, &entry)) {
      w.Take(k.mask, k.bit, entry);
      return;
    }
  }
}

int TypeOf(CVTXcommand* c, int fcf) {
  const int t = c->type();
  if (fcf && t == 184)
    if (auto fn = CommandServices().FcfDimensionType) return fn(c);
  return t;
}

// Whether c runs on the arm that the search looks at.
bool TakesPart(CVTXcommand* self, CVTXcommand* c, CVTXpart_program* p, bool up) {
  const int arm = p->ExecuteMode ? p->ExecutingArm : p->CurrentLearnArm;
  if (c->IsMarkedForArm(arm)) return true;
  const int t = c->type();
  if (t == 62) {
    if (self->CommandRequiresSynchronization()) {
      int first = 1;
      for (int a = 1; a <= 4; ++a)
        if (c->IsMarkedForArm(a)) {
          first = a;
          break;
        }
      return first == 1;
    }
    return c->IsMarkedForArm(1) != 0;
  }
  return up && t == 60;
}

// Whether the command is linked into its program's list (a command being created is
// not): both chains walked in turn until one meets the head or the insertion point.
bool IsLinked(CVTXcommand* self, CVTXpart_program* p) {
  CVTXcommand* back = self;
  CVTXcommand* fwd = self->GetNext();
  while (back || fwd) {
    if (back) {
      if (back == p->FirstCommand || back == p->CurrentCommand) return true;
      back = back->GetPrev();
    }
    if (fwd) {
      if (fwd == p->CurrentCommand) return true;
      fwd = fwd->GetNext();
    }
  }
  return false;
}
}  // namespace

void CVTXcommand::search_up(DWORD mask1, DWORD* bits1, CVTXcommand** found, DWORD mask2, DWORD* bits2,
                            CVTXcommand** perArm, int fcf) {
  if (!found) return;
  found[0] = nullptr;
  CVTXpart_program* p = m_owner;
  if (!p) return;
  Walk w{this, true, fcf, {mask1, mask2}, {bits1, bits2}, found};

  int waiting = 0;  // arms still without their tip command
  bool armWaits[4] = {};
  if (perArm || (mask1 & 0x800)) {
    for (int a = 0; a < 4 && a < p->ActiveArmCount; ++a) armWaits[a] = true, ++waiting;
  }
  auto offer = [&](CVTXcommand* c) {
    if (!perArm) return;
    const int arm = c->GetExecutionArm(false);
    if (arm < 1 || arm > 4 || perArm[arm - 1]) return;
    perArm[arm - 1] = c;
    if (armWaits[arm - 1]) armWaits[arm - 1] = false, --waiting;
  };

  CVTXcommand* c = IsLinked(this, p) ? m_prev : p->CurrentCommand;
  while (c) {
    if (!w.masks[FIRST] && !w.masks[SECOND] && !(perArm && waiting > 0)) break;
    const int t = TypeOf(c, fcf);
    if (c->is_measured_feature_command(1, 0)) w.passedMeasuredFeature = true;
    CVTXcommand* before = c->GetPrev();
    if (auto call = CommandServices().SubroutineCallOf; call && t == 75)
      if (CVTXcommand* caller = call(c)) before = caller->GetPrev();

    if (TakesPart(this, c, p, true)) {
      if (c->changes_tip()) {
        if (w.Asked(FIRST, 0x800)) {
          if (c->IsExecutedByArm(p->ExecuteMode ? p->ExecutingArm : p->CurrentLearnArm)) {
            w.Take(FIRST, 0x800, c);
            const int arm = c->GetExecutionArm(false);
            if (arm >= 1 && arm <= 4 && armWaits[arm - 1]) armWaits[arm - 1] = false, --waiting;
          } else {
            offer(c);
          }
          c = before;
          continue;
        }
        if (perArm) {
          offer(c);
          c = before;
          continue;
        }
      }
      MatchKinds(w, c, t);
    }
    c = before;
  }
}

void CVTXcommand::search_down(DWORD mask1, DWORD* bits1, CVTXcommand** found, DWORD mask2, DWORD* bits2, int fcf) {
  if (!found) return;
  found[0] = nullptr;
  CVTXpart_program* p = m_owner;
  Walk w{this, false, fcf, {mask1, mask2}, {bits1, bits2}, found};
  const int arm = p && p->ExecuteMode ? p->ExecutingArm : (p ? p->CurrentLearnArm : 1);
  for (CVTXcommand* c = m_next; c; c = c->GetNext()) {
    if (!w.masks[FIRST] && !w.masks[SECOND]) break;
    if (p && p->MultiArmMode && !TakesPart(this, c, p, false)) continue;
    const int t = TypeOf(c, fcf);
    if (c->changes_tip() && w.Asked(FIRST, 0x800)) {
      if (c->IsExecutedByArm(arm)) w.Take(FIRST, 0x800, c);
      continue;
    }
    MatchKinds(w, c, t);
  }
}
