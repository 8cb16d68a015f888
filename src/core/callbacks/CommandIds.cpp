#include "core/callbacks/CommandIds.h"
#include "core/callbacks/ProgramMessages.h"

#include "core/callbacks/ArchiveReferences.h"
#include "core/callbacks/CallbackServices.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/command.h"
#include "core/helpers/FeatureIds.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/search_UID.h"
#include "platform/afx/CArchive.h"

void SerializeIDTYPE(CVTXpart_program* program, CArchive& ar, CIdGroup* group) {
  if (!group) return;
  if (ar.IsStoring()) {
    ar << group->letters;
    ar << group->start;
    ar << group->length;
    return;
  }
  if (GetPRGSchema(program) < 50) {
    wchar_t letters[256] = {};
    SerializeString(program, ar, letters, 256, true);
    group->letters = letters;
    ar >> group->start;
    unsigned length = 0;
    ar >> length;
    group->length = length < 10 ? static_cast<int>(length) : 0;
    return;
  }
  ar >> group->letters;
  ar >> group->start;
  ar >> group->length;
}

namespace {

bool InRange(int t, int lo, int hi) { return t >= lo && t <= hi; }

bool IsFeatureTypeForReset(int t) {
  return InRange(t, 30, 44) || InRange(t, 201, 214) || InRange(t, 241, 249) || InRange(t, 270, 286) ||
         InRange(t, 505, 599) || InRange(t, 601, 657);
}

int FeatureShapeIndex(int t) {
  if (InRange(t, 602, 607) || InRange(t, 640, 645)) t = 31;
  auto any = [t](std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [lo, hi] : ranges)
      if (InRange(t, lo, hi)) return true;
    return false;
  };
  if (any({{32, 32}, {202, 202}, {245, 245}, {270, 270}, {520, 527}, {529, 529}, {536, 536}, {612, 612}, {648, 648}})) return 0;
  if (any({{34, 34}, {205, 205}, {551, 555}, {615, 615}, {655, 655}})) return 1;
  if (any({{35, 35}, {206, 206}, {560, 564}, {616, 616}, {656, 656}})) return 2;
  if (any({{210, 212}, {214, 214}, {595, 596}, {598, 598}})) return 3;
  if (any({{36, 36}, {204, 204}, {243, 243}, {277, 277}, {539, 550}, {614, 614}, {646, 646}})) return 4;
  if (any({{37, 37}, {207, 207}, {244, 244}, {272, 272}, {570, 579}, {617, 617}, {647, 647}})) return 5;
  if (any({{31, 31}, {201, 201}, {241, 242}, {271, 271}, {276, 276}, {510, 517}})) return 6;
  if (any({{33, 33}, {203, 203}, {275, 275}, {530, 534}, {613, 613}, {657, 657}})) return 8;
  if (any({{40, 40}, {580, 585}, {621, 621}, {649, 649}})) return 9;
  if (t == 38) return 10;
  if (t == 39) return 11;
  if (any({{42, 42}, {274, 274}, {625, 625}})) return 12;
  if (any({{43, 43}, {247, 247}, {623, 623}})) return 13;
  if (any({{44, 44}, {249, 249}, {626, 626}})) return 14;
  if (t == 2001) return 15;
  if (any({{30, 30}, {627, 627}, {654, 654}})) return 16;
  return 7;
}

int DimensionKindIndex(int t) {
  switch (t) {
    case 1108: case 1109: return 0;
    case 1112: return 1;
    case 1111: return 2;
    case 1106: case 1107: return 3;
    case 1102: return 4;
    case 1104: return 6;
    case 1103: return 7;
    case 1105: case 1118: return 8;
    case 1101: return 9;
    case 1110: case 1117: return 10;
    case 1100: return 11;
    case 1114: return 12;
    case 1115: return 13;
    case 1116: return 14;
    case 1300: return 15;
  }
  return 5;
}

int FcfKindIndex(int k) {
  switch (k) {
    case 26150: return 0;
    case 26151: return 1;
    case 26152: return 2;
    case 26154: return 3;
    case 26155: return 4;
    case 26158: return 6;
    case 26159: return 7;
    case 26160: case 26161: return 8;
    case 26162: return 9;
    case 26163: case 26168: return 10;
    case 26164: return 11;
    case 26153: return 12;
    case 26165: return 13;
    case 26166: return 14;
  }
  return 5;
}

int g_dummyNext = 0;

}  // namespace

CIdGroup* IdRecordOfType(CProgramIdScheme& ids, int type, int fcfKind, int** next, int* family) {
  int* n = &g_dummyNext;
  CIdGroup* g = nullptr;
  int f = -1;
  if (type == 1) { f = ID_ALIGNMENT; g = &ids.alignment; n = &ids.nextSingle[0]; }
  else if (type == 170) { f = ID_COMMENT; g = &ids.comment; n = &ids.nextSingle[1]; }
  else if (InRange(type, 1000, 1999)) {
    f = ID_DIMENSION;
    const int i = ids.genericDimensions ? CProgramIdScheme::kDimensions : DimensionKindIndex(type);
    g = i == CProgramIdScheme::kDimensions ? &ids.dimensionGeneric : &ids.dimension[i];
    n = &ids.nextDimension[i];
  } else if (IsFeatureTypeForReset(type)) {
    f = ID_FEATURE;
    const int i = ids.genericFeatures ? CProgramIdScheme::kFeatures : FeatureShapeIndex(type);
    g = i == CProgramIdScheme::kFeatures ? &ids.featureGeneric : &ids.feature[i];
    n = &ids.nextFeature[i];
  } else if (type == 72) { f = ID_LABEL; g = &ids.label; n = &ids.nextSingle[2]; }
  else if (type == 195) { f = ID_ASSIGNMENT; g = &ids.assignment; n = &ids.nextSingle[3]; }
  else if (type == 22 || type == 76 || type == 12346) { f = ID_SUBROUTINE_CALL; g = &ids.subroutineCall; n = &ids.nextSingle[4]; }
  else if (type == 780) { f = ID_QUERY; g = &ids.query; n = &ids.nextSingle[5]; }
  else if (type == 184) {
    f = ID_FCF;
    const int i = ids.genericFcfs ? CProgramIdScheme::kFcfs : FcfKindIndex(fcfKind);
    g = i == CProgramIdScheme::kFcfs ? &ids.fcfGeneric : &ids.fcf[i];
    n = &ids.nextFcf[i];
  } else if (type == 2002) { f = ID_COP; g = &ids.cop; n = &ids.nextSingle[6]; }
  else if (type == 752) { f = ID_GROUP_START; g = &ids.groupStart; n = &ids.nextSingle[7]; }
  if (next) *next = n;
  if (family) *family = f;
  return g;
}

bool SplitId(const CString& id, CString* letters, int* number, int* width) {
  int i = id.GetLength();
  while (i > 0 && id[i - 1] >= L'0' && id[i - 1] <= L'9') --i;
  if (id.IsEmpty() || i == 0 || i == id.GetLength()) return false;
  const CString digits = id.Mid(i);
  long long value = 0;
  for (int k = 0; k < digits.GetLength(); ++k) {
    value = value * 10 + (digits[k] - L'0');
    if (value > 2147483647LL) return false;
  }
  if (value < 1) return false;
  CString l = id.Left(i);
  l.TrimLeft();
  l.MakeUpper();
  *letters = l;
  *number = static_cast<int>(value);
  *width = digits[0] == L'0' ? id.GetLength() : 0;
  return true;
}

int reset_id_count(CVTXpart_program* program, int type, const CString& id, const CString& oldId, int fcfKind) {
  if (!oldId.IsEmpty() && id.CompareNoCase(oldId) == 0) return 0;
  CString letters;
  int number = 0, width = 0;
  if (!SplitId(id, &letters, &number, &width)) return -1;
  CProgramIdScheme& ids = ProgramSettings(program).ids;
  int* next = nullptr;
  CIdGroup* g = IdRecordOfType(ids, type, fcfKind, &next, nullptr);
  if (!g) return -1;
  if (ids.reload) ids.ResetCounters();
  const int before = *next;
  if (*next > number) *next = number;
  if (g->start > number) g->start = number;

  const bool quiet = (CallbackServices().EditWindowDeletingSelection && CallbackServices().EditWindowDeletingSelection(program)) ||
                     (CommandServices().AutomationActive && CommandServices().AutomationActive());
  if (!quiet) {
    auto ask = [program] {
      CString text;
      text.LoadString(691);
      return ShowProgramMessage(program, 691, text, 4) == 6;
    };
    if (letters != g->letters) {
      if (ask()) {
        g->letters = letters;
        g->length = width;
      }
    } else if (width != g->length && ask()) {
      g->length = width;
    }
  }
  return before;
}

int reset_id_count(CVTXpart_program* program, int type, const wchar_t* id, const wchar_t* oldId, int fcfKind) {
  return reset_id_count(program, type, CString(id ? id : L""), CString(oldId ? oldId : L""), fcfKind);
}

void create_id(CVTXpart_program* program, int type, wchar_t* buffer, int kind) {
  if (!buffer) return;
  CString id;
  create_id(program, type, id, kind);
  const int n = id.GetLength() < 255 ? id.GetLength() : 255;
  for (int i = 0; i < n; ++i) buffer[i] = id[i];
  buffer[n] = L'\0';
}

namespace {

// The creation type of a feature: its `feature` answer 1 to 7 names a basic shape.
int FeatureCreationType(CVTXcommand* c, int shape) {
  static const int kShapes[] = {31, 32, 33, 36, 34, 35, 37};
  return shape >= 1 && shape <= 7 ? kShapes[shape - 1] : c->type();
}

void Rename(CVTXpart_program* program, CVTXcommand* c, int type) {
  CString id;
  create_id(program, type, id, 0);
  c->set_id(id);
}

// Marks and recomputes the axis commands that directly follow a dimension.
void RecomputeAxes(CVTXcommand* dimension, bool trueposition) {
  for (CVTXcommand* a = dimension->GetNext(); a; a = a->GetNext()) {
    if (!(trueposition ? a->is_dim_tp_location_axis() : a->is_dim_location_axis())) break;
    a->sbit(RECALC_NOMS, 1);
    a->do_math(3, 0);
  }
}

}  // namespace

void update_ids(CVTXpart_program* program, CVTXcommand* first, CVTXcommand* last, int recompute) {
  if (!program) return;
  auto pasting = HelperServices().EditWindowPasting;
  const bool renaming = pasting && pasting(program) && ProgramSettings(program).ids.renamingPaste;
  for (CVTXcommand* c = first; c; c = c->GetNext()) {
    const int type = c->type();
    CString previous;
    if (renaming) adopt_id_prefix(program, type, c->get_id(0, 0), previous);
    if (const int shape = c->feature()) {
      Rename(program, c, FeatureCreationType(c, shape));
      c->draw_element(1);
    } else if (type == 1) {
      Rename(program, c, 1);
    } else if (type == 1000 || type == 1200 || InRange(type, 1100, 1118)) {
      Rename(program, c, type);
      if (type == 1000 || type == 1200) {
        RecomputeAxes(c, type == 1200);
      } else {
        c->sbit(RECALC_NOMS, recompute && InRange(type, 1106, 1109) ? 0 : 1);
        c->do_math(3, 0);
      }
    }
    if (!previous.IsEmpty()) {
      CString ignored;
      adopt_id_prefix(program, type, previous, ignored);
    }
    if (c == last) break;
  }
}
