#include "core/command/CommandWordLists.h"

#include <list>
#include <map>

#include "core/command/CommandTypeTable.h"
#include "core/vocabulary/Vocabulary.h"

CStringArray global_major_words;
CArray<int, int> global_major_word_types;
CStringArray global_auto_feat_type_words;
CUIntArray global_auto_feat_type_ids;
CArray<int, int> global_auto_feat_type_values;
CStringArray global_move_type_words;
CUIntArray global_move_type_ids;
CArray<int, int> global_move_type_values;

const int kMajorWordOrder[] = {
    276, 274, 277, 272, 278, 273, 275, 1101, 1102, 1103, 1100, 11,
    10, 9, 1, 22, 1109, 1107, 1108, 1106, 1112, 1114, 1111, 1116,
    1113, 1104, 1105, 1118, 1110, 1117, 1115, 16, 21, 45, 47, 46,
    605, 606, 604, 607, 603, 602, 597, 61, 60, 62, 50, 612,
    615, 616, 621, 614, 617, 622, 618, 619, 613, 76, 77, 73,
    74, 79, 72, 70, 78, 75, 627, 95, 85, 87, 84, 82,
    83, 86, 80, 88, 92, 94, 81, 91, 89, 90, 93, 900,
    901, 643, 648, 655, 644, 642, 649, 645, 646, 647, 654, 652,
    650, 651, 641, 640, 107, 12346, 102, 99, 96, 12348, 12350, 103,
    111, 2001, 2002, 100, 101, 110, 104, 656, 657, 116, 114, 12352,
    12353, 119, 115, 117, 112, 113, 1200, 118, 142, 143, 130, 140,
    702, 150, 158, 170, 169, 175, 168, 172, 171, 162, 160, 1000,
    1007, 176, 181, 1005, 180, 179, 184, 182, 183, 1006, 190, 191,
    1002, 1003, 1004, 195, 1018, 750, 193, 1017, 1012, 192, 201, 1010,
    1013, 196, 1009, 751, 194, 1019, 1016, 1014, 1015, 1020, 1008, 1011,
    214, 1300, 1299, 752, 753, 215, 232, 231, 505, 245, 242, 243,
    247, 248, 246, 241, 270, 271, 803, 800, 807, 804, 801, 805,
    806, 262,
};
const int kMajorWordOrderCount = static_cast<int>(sizeof(kMajorWordOrder) / sizeof(kMajorWordOrder[0]));

namespace {
constexpr wchar_t kToggleSeparator = L'\x0001';

CString Res(unsigned id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

struct AutoCandidate {
  int type;
  const CString* word;
  int value;
  unsigned riru;
};
const AutoCandidate kAutoCandidates[] = {
    {656, &S_ES_CYLINDER, 4, 14025},
    {616, &S_ES_CYLINDER, 4, 14025},
    {657, &S_ES_SPHERE, 4, 14029},
    {613, &S_ES_SPHERE, 4, 14029},
    {640, &S_ES_VECTOR_POINT, 4, 14007},
    {602, &S_ES_VECTOR_POINT, 4, 14007},
    {641, &S_ES_SURFACE_POINT, 4, 14019},
    {603, &S_ES_SURFACE_POINT, 4, 14019},
    {642, &S_ES_EDGE_POINT, 4, 14020},
    {604, &S_ES_EDGE_POINT, 4, 14020},
    {648, &S_ES_CIRCLE, 4, 14024},
    {612, &S_ES_CIRCLE, 4, 14024},
    {643, &S_ES_ANGLE_POINT, 4, 14021},
    {605, &S_ES_ANGLE_POINT, 4, 14021},
    {644, &S_ES_CORNER_POINT, 4, 14022},
    {606, &S_ES_CORNER_POINT, 4, 14022},
    {651, &S_ES_SQUARE_SLOT, 4, 14028},
    {619, &S_ES_SQUARE_SLOT, 4, 14028},
    {650, &S_ES_ROUND_SLOT, 4, 14027},
    {618, &S_ES_ROUND_SLOT, 4, 14027},
    {649, &S_ES_ELLIPSE, 4, 14026},
    {621, &S_ES_ELLIPSE, 4, 14026},
    {645, &S_ES_HIGH_POINT, 6, 14023},
    {607, &S_ES_HIGH_POINT, 6, 14023},
    {652, &S_ES_NOTCH, 4, 14031},
    {622, &S_ES_NOTCH, 4, 14031},
    {655, &S_ES_CONE, 4, 14030},
    {615, &S_ES_CONE, 4, 14030},
    {646, &S_ES_LINE, 4, 14032},
    {614, &S_ES_LINE, 4, 14032},
    {647, &S_ES_PLANE, 4, 14033},
    {617, &S_ES_PLANE, 4, 14033},
    {654, &S_ES_POLYGON, 4, 14034},
    {627, &S_ES_POLYGON, 4, 14034},
};

struct MoveCandidate {
  int type;
  unsigned word;
};
const MoveCandidate kMoveCandidates[] = {
    {155, 61245}, {151, 61241}, {161, 61247}, {154, 61244}, {150, 61240}, {153, 61243}, {157, 61246}, {162, 61248}};

bool IsRegistered(int type) { return CommandTypeTables().m_CommandTypeMap.count(type) != 0; }
}  // namespace

void BuildMajorWords() {
  std::map<int, CString> keywords;  // group type -> keyword
  for (const auto& [type, c] : CommandTypeTables().m_CommandTypeMap)
    if (c.GroupType != 0 && !c.NotMajorWord) keywords[c.GroupType] = c.Keyword;

  struct Entry {
    CString word;
    int group;
  };
  std::list<Entry> sorted;
  auto insert = [&sorted](const CString& word, int group) {
    auto it = sorted.begin();
    while (it != sorted.end() && it->word.Compare(word.GetString()) < 0) ++it;
    sorted.insert(it, Entry{word, group});
  };
  for (int i = 0; i < kMajorWordOrderCount; ++i) {
    auto k = keywords.find(kMajorWordOrder[i]);
    if (k == keywords.end()) continue;
    insert(k->second, k->first);
    keywords.erase(k);
  }
  for (const auto& [group, word] : keywords) insert(word, group);  // group types outside the order
  for (const Entry& e : sorted) {
    global_major_words.Add(e.word);
    global_major_word_types.Add(e.group);
  }
}

void BuildAutoFeatureTypeToggle() {
  CString toggle, riru;
  bool first = true;
  for (const AutoCandidate& c : kAutoCandidates) {
    if (!IsRegistered(c.type)) continue;
    global_auto_feat_type_words.Add(*c.word);
    global_auto_feat_type_ids.Add(static_cast<UINT>(c.type));
    global_auto_feat_type_values.Add(c.value);
    if (!first) toggle += kToggleSeparator;
    toggle += *c.word;
    first = false;
    riru += Res(c.riru);
    riru += kToggleSeparator;
  }
  ES_AUTO_FEAT_TYPES_TOGGLE += toggle;
  ES_RIRU_AUTO_FEAT_TYPES += riru;
}

void BuildMoveTypeToggle() {
  CString toggle;
  bool first = true;
  for (const MoveCandidate& c : kMoveCandidates) {
    if (!IsRegistered(c.type)) continue;
    const CString word = Res(c.word);
    global_move_type_words.Add(word);
    global_move_type_ids.Add(static_cast<UINT>(c.type));
    global_move_type_values.Add(0);
    if (!first) toggle += kToggleSeparator;
    toggle += word;
    first = false;
  }
  S_ES_MOVE_TYPES_TOGGLE += toggle;
}

void BuildTypeToggles() {
  BuildAutoFeatureTypeToggle();
  BuildMoveTypeToggle();
}
