#include "core/helpers/FeatureIds.h"

#include <climits>
#include <cwchar>
#include <cwctype>
#include <set>

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/MessageBox.h"
#include "core/helpers/NumberFormat.h"
#include "core/helpers/search_id.h"

namespace {


enum Family { NONE, FEATURE, DIMENSION, FRAME, SINGLE, F_IDS };
// The single records, by their place in the scheme.
enum Single { ALIGNMENT, COMMENT, LABEL, ASSIGNMENT, SUBROUTINE, QUERY, POINTCLOUD_OPER, GROUP };
constexpr int kShapes = CProgramIdScheme::kFeatures;
constexpr int kCharacteristics = CProgramIdScheme::kDimensions;

struct Choice {
  Family family = NONE;
  int kind = 0;  // table kind, -1 the all record; for SINGLE the record
};

bool InRange(int t, int lo, int hi) { return t >= lo && t <= hi; }

bool IsFeatureType(int t) {
  return InRange(t, 30, 44) || t == 596 || t == 210 || t == 598 || t == 595 || t == 2001 || InRange(t, 601, 657) ||
         InRange(t, 201, 214);
}

int PointLike(int t) { return (InRange(t, 640, 645) || InRange(t, 602, 607)) ? 31 : t; }

int SingleOf(int t) {
  switch (t) {
    case 1: return ALIGNMENT;
    case 195: return ASSIGNMENT;
    case 72: return LABEL;
    case 76: case 12346: case 22: return SUBROUTINE;
    case 170: return COMMENT;
    case 780: return QUERY;
    case 2002: return POINTCLOUD_OPER;
    case 752: return GROUP;
  }
  return -1;
}

Choice ChooseForCreate(const CProgramIdScheme& t, int type, int kind) {
  if (InRange(type, 1000, 1999)) return {DIMENSION, t.genericDimensions ? -1 : type};
  if (type == 1) return {SINGLE, ALIGNMENT};
  if (type == 2002) return {SINGLE, POINTCLOUD_OPER};
  if (type == 597) return {FEATURE, -1};
  if (IsFeatureType(type)) return {FEATURE, t.genericFeatures ? -1 : PointLike(type)};
  if (type == 184) return {FRAME, t.genericFcfs ? -1 : kind};
  int single = SingleOf(type);
  if (single >= 0) return {SINGLE, single};
  return {F_IDS, 0};
}

// The record and counter of a choice.
bool Entry(CProgramIdScheme& t, const Choice& c, CIdGroup** record, int** counter) {
  switch (c.family) {
    case FEATURE: {
      int i = c.kind == -1 ? kShapes : id_shape_index(c.kind);
      *record = i == kShapes ? &t.featureGeneric : &t.feature[i];
      *counter = &t.nextFeature[i];
      return true;
    }
    case DIMENSION: {
      int i = c.kind == -1 ? kCharacteristics : id_characteristic_index(c.kind);
      *record = i == kCharacteristics ? &t.dimensionGeneric : &t.dimension[i];
      *counter = &t.nextDimension[i];
      return true;
    }
    case FRAME: {
      int i = c.kind == -1 ? kCharacteristics : id_characteristic_index(c.kind);
      *record = i == kCharacteristics ? &t.fcfGeneric : &t.fcf[i];
      *counter = &t.nextFcf[i];
      return true;
    }
    case SINGLE:
      *record = &t.single(c.kind);
      *counter = &t.nextSingle[c.kind];
      return true;
    default: return false;
  }
}

bool IdTaken(CVTXpart_program* program, const CString& candidate) {
  if (CVTXcommand* dialog = program->GetDialogCommand())
    if (dialog->get_id(0, 0) == candidate) return true;
  return search_id(program, candidate, 1, 0, nullptr, 0, 0) != nullptr;
}

}  // namespace

CProgramIdScheme* GetIdTables(CVTXpart_program* program) { return program ? &ProgramSettings(program).ids : nullptr; }

int id_shape_index(int t) {
  switch (t) {
    case 32: case 202: case 245: case 270: case 529: case 536: case 612: case 648: return 0;
    case 34: case 205: case 615: case 655: return 1;
    case 35: case 206: case 616: case 656: return 2;
    case 210: case 211: case 212: case 214: case 595: case 596: case 598: return 3;
    case 36: case 204: case 243: case 277: case 614: case 646: return 4;
    case 37: case 207: case 244: case 272: case 617: case 647: return 5;
    case 31: case 201: case 241: case 242: case 271: case 276: return 6;
    case 33: case 203: case 275: case 613: case 657: return 8;
    case 40: case 621: case 649: return 9;
    case 38: return 10;
    case 39: return 11;
    case 42: case 274: case 625: return 12;
    case 43: case 247: case 623: return 13;
    case 44: case 249: case 626: return 14;
    case 2001: return 15;
    case 30: case 627: case 654: return 16;
    case -1: return kShapes;
  }
  if (InRange(t, 520, 527)) return 0;
  if (InRange(t, 551, 555)) return 1;
  if (InRange(t, 560, 564)) return 2;
  if (InRange(t, 539, 550)) return 4;
  if (InRange(t, 570, 579)) return 5;
  if (InRange(t, 510, 517)) return 6;
  if (InRange(t, 530, 534)) return 8;
  if (InRange(t, 580, 585)) return 9;
  return 7;
}

int id_characteristic_index(int k) {
  switch (k) {
    case 1108: case 1109: case 26150: return 0;
    case 1112: case 26151: return 1;
    case 1111: case 26152: return 2;
    case 1106: case 1107: case 26154: return 3;
    case 1102: case 26155: return 4;
    case 1104: case 26158: return 6;
    case 1103: case 26159: return 7;
    case 1105: case 1118: case 26160: case 26161: return 8;
    case 1101: case 26162: return 9;
    case 1110: case 1117: case 26163: case 26168: return 10;
    case 1100: case 26164: return 11;
    case 1114: case 26153: return 12;
    case 1115: case 26165: return 13;
    case 1116: case 26166: return 14;
    case 1300: return 15;
    case -1: return kCharacteristics;
  }
  return 5;
}

CString format_family_id(const CString& prefix, int& counter, int width) {
  CString number;
  number.Format(L"%d", counter);
  const int l = prefix.GetLength();
  const int d = number.GetLength();
  if (width <= 0) return prefix + number;
  if (width <= l || l + d > width) {
    if (d > width) {
      counter = 0;
      return width <= l ? prefix.Left(width - 1) + L"0" : prefix + L"0";
    }
    return prefix.Left(width - d) + number;
  }
  CString padded;
  padded.Format(L"%0*d", width - l, counter);
  return prefix + padded;
}

void create_id(CVTXpart_program* program, int type, CString& id, int kind) {
  CProgramIdScheme* t = GetIdTables(program);
  if (!t || !t->autoIds) {
    id.Empty();
    return;
  }
  Choice c = ChooseForCreate(*t, type, kind);
  if (c.family == F_IDS) {
    for (;;) {
      t->lastCounter = static_cast<int>(static_cast<unsigned>(t->lastCounter) + 1u);
      if (t->lastCounter == 0) return;
      CString candidate;
      candidate.Format(L"F%d", t->lastCounter);
      if (!search_id(program, candidate, 0, 0, nullptr, 1, 0)) {
        id = candidate;
        return;
      }
    }
  }
  if (t->reload) t->ResetCounters();
  CIdGroup* record = nullptr;
  int* counter = nullptr;
  if (!Entry(*t, c, &record, &counter)) return;
  // A fixed width allows only so many ids: once a counter value comes round again
  // every one of them has been tried and the family is full.
  std::set<int> tried;
  id.Empty();
  while (*counter < INT_MAX) {
    CString candidate = format_family_id(record->letters, *counter, record->length);
    if (!tried.insert(*counter).second) return;
    ++*counter;
    if (!IdTaken(program, candidate)) {
      id = candidate;
      return;
    }
  }
}

int decrement_id_count(CVTXpart_program* program, int type, int kind) {
  CProgramIdScheme* t = GetIdTables(program);
  if (!t) return -1;
  if (t->reload) t->ResetCounters();
  auto stepBack = [](int& counter, int start) {
    if (counter == 0) return -1;
    if (counter <= start) return start;
    return --counter;
  };
  Choice c;
  if (InRange(type, 1000, 1999)) c = {DIMENSION, t->genericDimensions ? -1 : type};
  else if (type == 597) c = {FEATURE, -1};
  else if (IsFeatureType(type) && type != 2001) c = {FEATURE, t->genericFeatures ? -1 : PointLike(type)};
  else if (type == 184) c = {FRAME, t->genericFcfs ? -1 : kind};
  else if (SingleOf(type) >= 0 && type != 752) {
    int& counter = t->nextSingle[SingleOf(type)];
    int start = t->single(SingleOf(type)).start;
    if (counter != 0 && start < counter) return --counter;
    return -1;
  } else {
    return -1;
  }
  CIdGroup* record = nullptr;
  int* counter = nullptr;
  Entry(*t, c, &record, &counter);
  return stepBack(*counter, record->start);
}

void adopt_id_prefix(CVTXpart_program* program, int type, const CString& id, CString& oldId) {
  CProgramIdScheme* t = GetIdTables(program);
  if (!t || id.IsEmpty() || global_automated) return;
  if (auto fn = HelperServices().EditWindowDeleting)
    if (fn(program)) return;
  int end = id.GetLength();
  int start = end;
  while (start > 0 && std::iswdigit(id[start - 1])) --start;
  if (start == 0 || start == end) return;  // all digits, or no number
  CString digits = id.Mid(start);
  if (digits.GetLength() > 9) return;      // beyond any counter
  int n = static_cast<int>(std::wcstol(digits.GetString(), nullptr, 10));
  CString prefix = id.Left(start);
  prefix.MakeUpper();
  prefix.TrimLeft(L' ');
  int width = digits[0] == L'0' ? id.GetLength() : 0;
  if (n < 1) return;
  Choice c;
  bool feature = InRange(type, 30, 44) || type == 596 || type == 210 || type == 598 || type == 595 ||
                 InRange(type, 601, 657) || InRange(type, 270, 286) || InRange(type, 241, 249) ||
                 InRange(type, 201, 213) || InRange(type, 505, 599) || type == 211 || type == 212 || type == 214;
  if (InRange(type, 1000, 1999)) c = {DIMENSION, t->genericDimensions ? -1 : type};
  else if (feature) c = {FEATURE, t->genericFeatures ? -1 : PointLike(type)};
  else if (SingleOf(type) >= 0) c = {SINGLE, SingleOf(type)};
  else return;
  CIdGroup* record = nullptr;
  int* counter = nullptr;
  Entry(*t, c, &record, &counter);
  if (n < *counter) *counter = n;
  if (n < record->start) record->start = n;
  if (record->letters != prefix) {
    oldId.Format(L"%s%d", record->letters.GetString(), n);
    record->letters = prefix;
    record->length = width;
  }
}

int get_loop_num(CVTXpart_program* program, CVTXcommand* loop) {
  if (!loop && HelperServices().RunningLoop && program) loop = HelperServices().RunningLoop(program);
  if (!loop || !HelperServices().LoopPass) return 0;
  return HelperServices().LoopPass(loop);
}

CString add_id_loop(CVTXpart_program* program, const CString& id, CVTXcommand* loop) {
  CString out = id;
  out.Trim();
  if (loop && loop->bit(SHOWID)) {
    out += L"[";
    bool first = true;
    for (CVTXcommand* l = loop; l; l = HelperServices().EnclosingLoop ? HelperServices().EnclosingLoop(l) : nullptr) {
      if (!first) out += L",";
      out += intstr(get_loop_num(program, l));
      first = false;
    }
    out += L"]";
  }
  out.TrimRight();
  return out;
}

LPCWSTR add_id_loop(CVTXpart_program* program, const wchar_t* id, CVTXcommand* loop) {
  static CString ring[10];
  static int at = 0;
  at = (at + 1) % 10;
  CString text(id ? id : L"");
  if (text.GetLength() > 255) text = text.Left(255);
  ring[at] = add_id_loop(program, text, loop);
  return ring[at];
}

namespace {
// Whether the command stands inside the innermost running loop.
bool InsideRunningLoop(CVTXpart_program* program, CVTXcommand* command, CVTXcommand* loop) {
  CVTXcommand* end = HelperServices().LoopEndReached ? HelperServices().LoopEndReached(program, loop) : nullptr;
  for (CVTXcommand* c = command->GetPrev(); c; c = c->GetPrev()) {
    if (end && c == end) return false;
    for (CVTXcommand* i = loop; i; i = i->GetPrevInstance())
      if (c == i) return true;
  }
  return false;
}
}  // namespace

CString CalculateId(int, int withIndex, const CString& baseId, CString& displayId, CVTXcommand* command) {
  if (!command) return baseId;
  CVTXpart_program* program = command->GetOwner();
  if (program && HelperServices().LoopSuffixInIds && HelperServices().LoopSuffixInIds(program) &&
      HelperServices().RunningLoop) {
    if (CVTXcommand* loop = HelperServices().RunningLoop(program)) {
      if (InsideRunningLoop(program, command, loop)) {
        if (!displayId.IsEmpty() && displayId.Find(L'[') >= 0) return displayId;
        displayId = add_id_loop(program, baseId, loop);
        return displayId;
      }
    }
  }
  CVTXcommand* station = command->GetNextStationCopy();
  bool bulk = program && HelperServices().EffectiveModeWord && (HelperServices().EffectiveModeWord(program) & 0x40) &&
              HelperServices().EditWindowBulk && HelperServices().EditWindowBulk(program);
  if (withIndex || (station && bulk)) {
    CVTXcommand* linked = command->GetPrevInstance() ? command->GetPrevInstance() : station;
    if (linked) {
      auto saved = HelperServices().LoopSuffixInIds;
      HelperServices().LoopSuffixInIds = nullptr;  // the linked id without its loop suffix
      CString other = linked->get_id(0, 0);
      HelperServices().LoopSuffixInIds = saved;
      if (other.CompareNoCase(baseId) != 0) return baseId;
    }
    if (withIndex && displayId.Find(L'[') < 0) return baseId + command->ConvertCmdToArrayExpression();
    if (!displayId.IsEmpty()) return displayId;
    return baseId + command->ConvertCmdToArrayExpression();
  }
  return baseId;
}

int IsAutoGeneratedTipID(LPCWSTR id) {
  if (!id) return 0;
  const wchar_t* p = id;
  auto run = [&p](const wchar_t* set) {
    const wchar_t* begin = p;
    while (*p && std::wcschr(set, *p)) ++p;
    return p > begin;
  };
  const wchar_t* number = L"-0.123456789";
  if (*p++ != L'T') return 0;
  if (!run(L"123456789")) return 0;
  if (!run(L"A") || !run(number) || !run(L"B") || !run(number)) return 0;
  if (!*p) return 1;
  if (!run(L"C") || !run(number)) return 0;
  return *p ? 0 : 1;
}

void InitializeID(IDsOfEachType& destination, const IDsOfEachType& source) {
  destination.Prefix = source.Prefix;
  destination.Next = source.Next;
  destination.Second = source.Second;
}

void InitializeIDs(IDsOfEachType* destination, const IDsOfEachType* source, int count) {
  for (int i = 0; i < count; ++i) InitializeID(destination[i], source[i]);
}
