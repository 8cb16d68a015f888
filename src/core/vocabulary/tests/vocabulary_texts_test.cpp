// The shipped English tables, filled as the start-up fills them, checked for what the
// program relies on: words written for their role rather than made from the object's
// name, toggle lists with a word for every value their commands write, format texts
// with the arguments their callers pass, and keywords a command's reader can tell
// apart. The round trips at the end write a command's text with these words and read
// it back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "alignments/start_align.h"
#include "arms/autotrigger.h"
#include "core/command/CommandFlags.h"
#include "core/command/CommandTypeTable.h"
#include "core/command/DisplayPrecision.h"
#include "core/command/CommandWordLists.h"
#include "core/command/gap_only.h"
#include "core/helpers/CommandText.h"
#include "core/helpers/ListSearch.h"
#include "core/helpers/NumberFormat.h"
#include "core/program/CommandTextSink.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/vocabulary/VocabularyLoader.h"
#include "core/vocabulary/VocabularyTable.h"
#include "platform/afx/CStringList.h"
#include "platform/afx/StringHelpers.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

std::string Utf8(const CString& s) { return AfxWideToUtf8(s.GetString()); }

CString Resource(UINT id) {
  CString s;
  if (!s.LoadString(id)) s.Empty();
  return s;
}

std::vector<CString> Items(const CString& list) {
  std::vector<CString> items;
  int start = 0;
  for (int i = 0; i <= list.GetLength(); ++i) {
    if (i == list.GetLength() || list[i] == L'\x01') {
      items.push_back(list.Mid(start, i - start));
      start = i + 1;
    }
  }
  return items;
}

// The conversions of a printf-style format in order, one letter each ("%%" is none):
// "%s of %d" gives "sd".
std::string Conversions(const CString& text) {
  std::string out;
  const wchar_t* s = text.GetString();
  for (int i = 0; s[i]; ++i) {
    if (s[i] != L'%') continue;
    int j = i + 1;
    if (s[j] == L'%') {
      i = j;
      continue;
    }
    while (s[j] && wcschr(L"-+ #0", s[j])) ++j;
    while (s[j] == L'*' || iswdigit(s[j])) ++j;
    if (s[j] == L'.') {
      ++j;
      while (s[j] == L'*' || iswdigit(s[j])) ++j;
    }
    if (s[j] == L'I' && s[j + 1] == L'6' && s[j + 2] == L'4') j += 3;
    while (s[j] && wcschr(L"hlL", s[j])) ++j;
    if (s[j] && wcschr(L"diouxXeEfgGcsS", s[j])) {
      out += static_cast<char>(s[j]);
      i = j;
    }
  }
  return out;
}

// The highest numbered placeholder ("%1", "%2" ...) of a template filled by
// VTXFormatString; 0 when it has none.
int NumberedPlaceholders(const CString& text) {
  int highest = 0;
  const wchar_t* s = text.GetString();
  for (int i = 0; s[i]; ++i)
    if (s[i] == L'%' && iswdigit(s[i + 1])) highest = std::max(highest, static_cast<int>(std::wcstol(s + i + 1, nullptr, 10)));
  return highest;
}

// What follows a row's family prefix in its resource name: "IDS_TV_DTYPE_MEAS_X" gives
// "MEAS_X"; a trailing _FS or _UPPERCASE names a form of the same word.
std::string Stem(const wchar_t* resName) {
  std::string n = AfxWideToUtf8(resName);
  if (n.rfind("IDS_", 0) == 0) n = n.substr(4);
  for (const char* prefix : {"TV_DTYPE_", "TV_GROUP_", "TV_", "S_ES_", "ES_", "SCAN_", "MBB_", "DIMINFO_", "FM_",
                             "EXP_", "LW_", "EDGE_", "SCREEN_", "REPORT_", "IFAC_", "S_"}) {
    const std::string p(prefix);
    if (n.rfind(p, 0) == 0 && n.size() > p.size()) {
      n = n.substr(p.size());
      break;
    }
  }
  for (const char* suffix : {"_FS", "_UPPERCASE", "_UPPER"}) {
    const std::string s(suffix);
    if (n.size() > s.size() && n.compare(n.size() - s.size(), s.size(), s) == 0) n.resize(n.size() - s.size());
  }
  return n;
}

std::vector<std::string> Parts(const std::string& stem) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= stem.size()) {
    const size_t end = stem.find('_', start);
    const std::string part = stem.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Capitalised(std::string s) {
  s = Lower(s);
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// Why the text is only its name re-cased, or empty. The renderings caught are the ones a
// generator makes: every word of the name capitalised ("Move Speed"), the name as a
// sentence when it has three words or more ("Err sheet resize"), and for upper-case words
// the name's words with blanks when it has three or more ("AUTOCALIB PROBE SHOWRESULTS").
// A name of one word, or a compound of two, is often the plain word itself (CIRCLE,
// "Distance", "Midpoint", MOVESPEED) and is not judged.
std::string MadeFromName(const CString& text, const std::string& stem) {
  const std::vector<std::string> parts = Parts(stem);
  if (parts.size() < 2) return {};
  std::string t = Utf8(text);
  while (!t.empty() && t.back() == '/') t.pop_back();
  bool lower = false;
  for (char c : t) lower |= std::islower(static_cast<unsigned char>(c)) != 0;
  std::string title, titleSmall, sentence, blanks;
  int capitalisedWords = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string sep = i ? " " : "";
    const std::string low = Lower(parts[i]);
    const bool small = i && (low == "to" || low == "of" || low == "and" || low == "on" || low == "in" || low == "for");
    title += sep + Capitalised(parts[i]);
    titleSmall += sep + (small ? low : Capitalised(parts[i]));
    sentence += sep + (i ? low : Capitalised(parts[i]));
    blanks += sep + parts[i];
    capitalisedWords += parts[i].size() > 1 && !small;
  }
  if (lower) {
    if (capitalisedWords >= 2 && (t == title || t == titleSmall)) return "every word of the name capitalised";
    if (parts.size() >= 3 && t == sentence) return "the name as a sentence";
  } else if (parts.size() >= 3 && t == blanks) {
    return "the name's words with blanks";
  }
  return {};
}

// Messages and questions shown to the operator: full sentences.
bool IsMessage(const std::string& resName) {
  for (const char* mark : {"_ERR_", "_WARN_", "PROMPT_", "ITERALIERR", "RPTMPLTSLCTR", "RIRU_EXPORT_SCRIPT",
                           "OKINSERT", "ARMSAFEZONE", "MANMODE_NOTSUPPORTED", "GETPUT_STATEMENTS", "TCP_COMMFAILED",
                           "RUNONCE", "SERVOS_NOW", "HOME_MACHINE", "ILLEGALMAINCMMINTERFACE", "INVALIDHEXSCANVALUE",
                           "BROKENBEAM", "LOCATEUSING", "RESETSCALES", "OPTICALCENTERCAL", "EXCEEDPNTTOL",
                           "SWAP_SLOT", "OUTOFTOL_RESET", "CANNOT_BE_MARKED", "SOLUTION_FAILED"})
    if (resName.find(mark) != std::string::npos) return true;
  return false;
}

// The sink renders the text as the edit window shows it: a toggle field shows the word
// of its state, and each field stands apart from the next.
class CLineSink : public CCommandTextSink {
 public:
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t* text, int, int kind, void*, int, int) override {
    line += (kind >= 5 ? get_list_item(text, kind - 5) : CString(text)) + L" ";
    return 1;
  }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
  CString line;
};

// The words of a command line as the readers receive them: the line split at blanks and
// at the separators of the command language.
void Tokenise(const CString& line, CStringList& tokens) {
  tokens.RemoveAll();
  CString word;
  for (int i = 0; i <= line.GetLength(); ++i) {
    const wchar_t c = i < line.GetLength() ? line[i] : L' ';
    if (wcschr(L" ,/=:;", c) || (!global_LocaleSeparator.IsEmpty() && c == global_LocaleSeparator[0])) {
      if (!word.IsEmpty()) tokens.AddTail(word);
      word.Empty();
    } else {
      word += c;
    }
  }
}

class ShippedTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("VTX_RESOURCE_DIR", VTX_SHIPPED_TABLES, 1);
    global_Inst_ResDLL = LoadResourceLibrary(L"RESOURCE.dll");
    AfxSetResourceHandle(global_Inst_ResDLL);
    InitVocabulary();
    InitCommandTypes();
  }

  // Every filled row with its text.
  static std::vector<std::pair<const CVocabularyRow*, CString>> Rows() {
    std::vector<std::pair<const CVocabularyRow*, CString>> rows;
    for (size_t i = 0; i < kResourceLibraryRowsCount; ++i)
      rows.push_back({&kResourceLibraryRows[i], *kResourceLibraryRows[i].object});
    for (size_t i = 0; i < kStringLibraryRowsCount; ++i)
      rows.push_back({&kStringLibraryRows[i], *kStringLibraryRows[i].object});
    return rows;
  }

  // The resource library's texts by number, read from the file as written.
  static std::map<unsigned, std::string> ResourceFile() {
    std::map<unsigned, std::string> texts;
    std::ifstream in(std::string(VTX_SHIPPED_TABLES) + "/resource.txt");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
      const size_t tab = line.find('\t');
      if (tab != std::string::npos) texts[static_cast<unsigned>(std::stoul(line.substr(0, tab)))] = line.substr(tab + 1);
    }
    return texts;
  }
};

}  // namespace

TEST_F(ShippedTables, NoWordIsItsNameRecased) {
  for (const auto& [row, text] : Rows()) {
    if (text.Find(L'\x01') >= 0) continue;  // toggle lists are checked below
    const std::string stem = Stem(row->resName);
    const std::string why = MadeFromName(text, stem);
    EXPECT_TRUE(why.empty()) << Utf8(row->resName) << " \"" << Utf8(text) << "\": " << why;
  }
}

TEST_F(ShippedTables, MessagesAreSentencesThatSayWhatToDo) {
  int messages = 0;
  for (const auto& [row, text] : Rows()) {
    const std::string name = AfxWideToUtf8(row->resName);
    if (!IsMessage(name)) continue;
    ++messages;
    CString t = text;
    t.TrimRight();
    int words = 1;
    for (int i = 0; i < t.GetLength(); ++i) words += t[i] == L' ';
    EXPECT_GE(words, 3) << name << " \"" << Utf8(text) << "\"";
    EXPECT_TRUE(std::iswupper(t[0])) << name;
    const wchar_t last = t.IsEmpty() ? 0 : t[t.GetLength() - 1];
    // A message that others complete ends where they go on.
    const bool completedByCaller = name.find("SOLUTION_FAILED") != std::string::npos;
    if (!completedByCaller) EXPECT_TRUE(wcschr(L".?!:", last) && last) << name << " \"" << Utf8(text) << "\"";
  }
  EXPECT_GT(messages, 50);
}

TEST_F(ShippedTables, TogglesOfBuiltCommandsOfferAWordForEveryValue) {
  struct Case {
    const char* name;
    CString list;
    size_t values;  // the values the commands write: alternatives 0 to values - 1
  };
  const Case cases[] = {
      {"OFF/ON", S_ES_OFF_ON_TOGGLE, 2},
      {"NO/YES", S_ES_NO_YES_TOGGLE, 2},
      {"manual or DCC", S_ES_MODE_TYPES_TOGGLE, 2},
      {"rectangular or polar", S_ES_COORD_TYPES_TOGGLE, 2},
      {"dimension format headings, 7 the empty one", S_ES_FORMAT_TYPES_TOGGLE, 8},
      {"dimension format attributes, 6 the switched-off one", S_ES_ATTRIBUTE_TYPES_TOGGLE, 7},
      {"point information filters, 5 blank", S_ES_POINTINFO_FILTER_TOGGLE, 6},
      {"point information label items, 5 blank", S_ES_POINTINFO_ID_STRING_TOGGLE, 6},
      {"point information headings", S_ES_DIMINFO_HEADINGS_TOGGLE, 2},
      {"point information graph", S_ES_POINTINFO_GRAPH_TOGGLE, 2},
      {"point information order, 5 blank", S_ES_POINTINFO_ORDER_TOGGLE, 6},
      {"screen capture source", S_SCREEN_CAPTURE_TYPE_TOGGLE, 2},
      {"screen capture scale", S_SCREEN_CAPTURE_SCALE_TOGGLE, 5},
      {"screen capture quality", S_SCREEN_CAPTURE_QUALITY_TOGGLE, 3},
      {"cylinder constructions 560 to 564", S_ES_CYLINDER_TYPES_TOGGLE, 5},
      {"ellipse constructions 580 to 585", S_ES_ELLIPSE_TYPES_TOGGLE, 6},
      {"point constructions 510 to 518", ES_POINT_TYPES_TOGGLE, 9},
      {"circle constructions 520 to 529 and 536", ES_CIRCLE_TYPES_TOGGLE, 17},
      {"sphere constructions 530 to 534", ES_SPHERE_TYPES_TOGGLE, 5},
      {"line constructions 539 to 550", ES_LINE_TYPES_TOGGLE, 12},
      {"cone constructions 551 to 555", ES_CONE_TYPES_TOGGLE, 5},
      {"plane constructions 570 to 579", ES_PLANE_TYPES_TOGGLE, 10},
      {"feature kinds point to surface", CString(global_feature_toggle), 12},
      {"statistics options", S_ES_STATS_OPTION_TOGGLE, 4},
      {"VIDENT minor word, 1 lists the references", S_ES_VIDENT_MINOR_TOGGLE, 2},
  };
  for (const Case& c : cases) {
    const std::vector<CString> items = Items(c.list);
    EXPECT_GE(items.size(), c.values) << c.name;
    for (size_t i = 0; i < c.values && i < items.size(); ++i)
      EXPECT_FALSE(items[i].IsEmpty()) << c.name << " alternative " << i;
  }
  // The feature-kind toggle starts with the point: alternative n is feature kind n + 1.
  EXPECT_EQ(get_list_item(global_feature_toggle, 0), S_ES_POINT);
  EXPECT_EQ(get_list_item(global_feature_toggle, 1), S_ES_CIRCLE);
}

TEST_F(ShippedTables, EveryToggleOffersDistinctAlternatives) {
  // Reviewed single words: the arm configuration shows its first word only, the print
  // command names one kind, and the statistics record word is put after a blank item.
  const std::set<const CString*> single = {&S_ES_AA_CONFIG_TOGGLE, &S_ES_PRINT_TYPE_TOGGLE, &S_TV_STATS_RECORD_TOGGLE};
  for (const auto& [row, text] : Rows()) {
    const std::string name = AfxWideToUtf8(row->resName);
    const bool toggle = name.find("TOGGLE") != std::string::npos && name.find("TV_DTYPE_") == std::string::npos;
    if (!toggle && text.Find(L'\x01') < 0) continue;
    if (single.count(row->object)) continue;
    const std::vector<CString> items = Items(text);
    EXPECT_GE(items.size(), 2u) << name << " \"" << Utf8(text) << "\"";
    std::set<std::wstring> seen;
    for (const CString& item : items) {
      CString word = item;
      word.Trim();
      if (word.IsEmpty()) continue;  // the blank of an unused place
      word.MakeUpper();
      EXPECT_TRUE(seen.insert(word.GetString()).second) << name << " repeats \"" << Utf8(item) << "\"";
    }
  }
}

TEST_F(ShippedTables, FormatTextsTakeTheArgumentsTheirCallersPass) {
  struct Case {
    const char* name;
    CString text;
    const char* conversions;
  };
  const Case vocabulary[] = {
      {"alignment changed (id)", S_ALI_CHANGED, "s"},
      {"autosave file (program name)", S_GLOB_AUTO_SAVE_FILE, "s"},
      {"RIRU export information (text)", S_ES_WARNINGDIALOG_INFO, "s"},
      {"RIRU export warning (text)", S_ES_WARNINGDIALOG_WARNING, "s"},
      {"RIRU export error (text)", S_ES_WARNINGDIALOG_ERROR, "s"},
      {"measured from hit (count)", S_AFET_MEAS_FROM_HIT, "d"},
      {"measured from hits (count)", S_AFET_MEAS_FROM_HITS, "d"},
      {"iteration pass (number)", S_ALI_REPORT_FOR_ITER, "d"},
      {"iteration line (id, x, y, z, d)", S_ALI_REPORT_STRING, "sffff"},
      {"head move (A, B)", S_ES_PROMPT_MOVE_PH9_AB, "ss"},
      {"head move (A, B, C)", S_ES_PROMPT_MOVE_PH9_ABC, "sss"},
      {"measure point (x, y, z)", S_ES_PROMPT_MEAS_PNT_AT, "sss"},
      {"end feature (kind, id)", S_ES_PROMPT_END_FEATURE_TYPE, "ss"},
      {"library not loaded (file)", S_ES_ERR_DLLLOADFAILED, "s"},
      {"callback not registered (name)", S_ES_ERR_BASICEXEC_REGCALLBACKFUNC, "s"},
      {"sensors replaced (old list)", S_ES_REPLACED_SENSOR_NUM, "s"},
      {"manual scan hits left (id, count)", S_MANUALHIT_SCAN_COUNT, "sd"},
      {"calibration summary start (command, probe, parameter set)", S_ES_AUTOCALIB_PROBE_BEGINSUMMARY, "sss"},
      {"calibration summary end (command, probe, parameter set)", S_ES_AUTOCALIB_PROBE_ENDSUMMARY, "sss"},
      {"temperatures (X, Y, Z, part)", S_TEMPS_OUTPUT, "ssss"},
      {"temperature compensation (ON or OFF)", S_TEMPS_ON_OFF, "s"},
      {"dimension title (feature kind)", S_ES_CIRCULARITY_OF, "s"},
      {"dimension title (feature kind)", S_ES_CYLINDRICITY_OF, "s"},
      {"dimension title (feature kind)", S_ES_FLATNESS_OF, "s"},
      {"dimension title (feature kind)", S_ES_STRAIGHTNESS_OF, "s"},
      {"dimension title (feature kind)", S_ES_SYMMETRY_OF, "s"},
      {"dimension title (feature kind)", S_ES_LOCATION_OF, "s"},
      {"dimension title (feature kind)", S_ES_TRUE_POSITION_OF, "s"},
      {"end of dimension (header id)", S_ES_END_OF_DIMENSION, "s"},
  };
  std::set<std::wstring> formats;
  for (const Case& c : vocabulary) {
    EXPECT_EQ(Conversions(c.text), c.conversions) << c.name << " \"" << Utf8(c.text) << "\"";
    formats.insert(c.text.GetString());
  }

  struct ResourceCase {
    unsigned id;
    const char* conversions;
  };
  const ResourceCase resources[] = {
      {657, "s"},   {1373, "s"},  {1644, "s"},  {1868, "s"},  {2211, "s"}, {2307, "s"}, {3104, "d"},
      {3158, "d"},  {3183, "d"},  {3466, "s"},  {3471, "s"},  {3474, "ss"}, {3476, "ss"}, {3477, "ss"},
      {3559, "sss"}, {4643, "s"}, {4644, "s"},  {4645, "s"},  {4726, "s"}, {5145, "s"}, {5889, "ss"},
      {25459, "s"}, {25548, "s"}, {572, "sss"}, {12218, "s"}, {3506, "s"}, {3507, "s"},
      // the document: the program file that could not be saved; the source file and line of
      // a handler whose command could not be allocated
      {1577, "s"},  {4776, "sd"},
      // the embedded object's name in the question before it is opened
      {1579, "s"},
      // the main frame: the program whose changes are to be saved; the product in the about box
      {16520, "s"}, {18100, "s"},
      // file errors: the file name is put in place of the one placeholder
      {2380, "s"},  {5483, "s"},  {5741, "s"},  {5905, "s"},  {61729, "s"}, {61730, "s"}, {61732, "s"}, {61734, "s"},
  };
  // Templates with numbered placeholders take exactly as many texts as their callers pass.
  struct Template {
    const char* name;
    CString text;
    int texts;
  };
  const Template templates[] = {
      {"built from features (kind, count)", S_ES_BUILT_FROM_FEATURES, 2},
      {"built from feature (kind)", S_ES_BUILT_FROM_FEATURE, 1},
      {"built from alignment (kind)", S_ES_BUILT_FROM_ALIGNMENT, 1},
      {"measured from hit (kind, count)", S_ES_MEASURED_FROM_HIT, 2},
      {"measured from hits (kind, count)", S_ES_MEASURED_FROM_HITS, 2},
      {"file not renamed (file, reason)", Resource(3331), 2},
      {"file not deleted (file, reason)", Resource(3332), 2},
  };
  for (const Template& t : templates) {
    EXPECT_EQ(NumberedPlaceholders(t.text), t.texts) << t.name << " \"" << Utf8(t.text) << "\"";
    EXPECT_EQ(Conversions(t.text), "") << t.name;
    formats.insert(t.text.GetString());
  }
  // No other vocabulary text holds a placeholder that no caller fills.
  for (const auto& [row, text] : Rows())
    if (!formats.count(text.GetString())) {
      EXPECT_EQ(Conversions(text), "") << AfxWideToUtf8(row->resName) << " \"" << Utf8(text) << "\"";
      EXPECT_EQ(NumberedPlaceholders(text), 0) << AfxWideToUtf8(row->resName) << " \"" << Utf8(text) << "\"";
    }

  std::set<unsigned> listed;
  for (const ResourceCase& c : resources) {
    EXPECT_EQ(Conversions(Resource(c.id)), c.conversions) << "resource " << c.id << " \"" << Utf8(Resource(c.id)) << "\"";
    listed.insert(c.id);
  }
  for (const auto& [id, raw] : ResourceFile())
    if (!listed.count(id)) EXPECT_EQ(Conversions(Resource(id)), "") << "resource " << id << " \"" << raw << "\"";
}

TEST_F(ShippedTables, WordsThatOneReaderTellsApartDiffer) {
  auto expectDistinct = [](const char* reader, std::initializer_list<CString> words) {
    std::set<std::wstring> seen;
    for (const CString& w : words) {
      EXPECT_FALSE(w.IsEmpty()) << reader;
      CString upper = w;
      upper.MakeUpper();
      EXPECT_TRUE(seen.insert(upper.GetString()).second) << reader << " cannot tell \"" << Utf8(w) << "\" apart";
    }
  };
  expectDistinct("ALIGNMENT/START", {S_ES_RECALL, S_ES_LIST, CurrentAlignmentKeyword(),
                                     get_list_item(S_ES_NO_YES_TOGGLE.GetString(), 0), get_list_item(S_ES_NO_YES_TOGGLE.GetString(), 1)});
  expectDistinct("feature listing", {S_ES_THEO, S_ES_ACTL, get_list_item(S_ES_COORD_TYPES_TOGGLE.GetString(), 0),
                                     get_list_item(S_ES_COORD_TYPES_TOGGLE.GetString(), 1)});
  // DIMENSION FORMAT reads an attribute word, else a heading keyword; the heading toggle
  // shows the same keywords.
  const CString headings[] = {S_ES_NOM, S_ES_TOL, S_ES_MEAS, S_ES_MAXMIN, ES_DEV, S_ES_OUTTOL};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(get_list_item(S_ES_FORMAT_TYPES_TOGGLE.GetString(), i), headings[i]) << "heading " << i;
    EXPECT_LT(find_list_item(S_ES_ATTRIBUTE_TYPES_TOGGLE.GetString(), headings[i].GetString()), 0) << Utf8(headings[i]);
  }
  expectDistinct("DIMENSION FORMAT attributes",
                 {get_list_item(S_ES_ATTRIBUTE_TYPES_TOGGLE.GetString(), 0), get_list_item(S_ES_ATTRIBUTE_TYPES_TOGGLE.GetString(), 1),
                  get_list_item(S_ES_ATTRIBUTE_TYPES_TOGGLE.GetString(), 2), get_list_item(S_ES_ATTRIBUTE_TYPES_TOGGLE.GetString(), 3),
                  get_list_item(S_ES_ATTRIBUTE_TYPES_TOGGLE.GetString(), 4), get_list_item(S_ES_ATTRIBUTE_TYPES_TOGGLE.GetString(), 5),
                  S_ES_NOM, S_ES_TOL, S_ES_MEAS, S_ES_MAXMIN, ES_DEV, S_ES_OUTTOL});

  // The import of foreign programs looks words up in these arrays.
  auto expectArrayDistinct = [](const char* reader, const CString* words, size_t n) {
    std::map<std::wstring, size_t> seen;
    for (size_t i = 0; i < n; ++i) {
      if (words[i].IsEmpty()) continue;
      const auto [at, fresh] = seen.insert({words[i].GetString(), i});
      EXPECT_TRUE(fresh) << reader << ": \"" << Utf8(words[i]) << "\" at " << at->second << " and " << i;
    }
  };
  expectArrayDistinct("alignment steps", global_alignment_words, 11);
  expectArrayDistinct("measured features", global_measured_feature_words, 10);
  expectArrayDistinct("hit types", global_hit_type_words, 6);
  expectArrayDistinct("point constructions", global_point_method_words, 9);
  expectArrayDistinct("constructions", global_construction_method_words, 13);
  expectArrayDistinct("dimensions", global_dimension_words, 19);
  expectArrayDistinct("dimension axes", global_dimension_axis_words, 17);

  // A command line is known by its first word, and several commands share one keyword
  // object (AUTO, MEAS, ALIGNMENT); two keyword objects with one word would be mistaken
  // for each other.
  ASSERT_GT(global_major_words.GetSize(), 100);
  std::set<std::wstring> majors;
  for (INT_PTR i = 0; i < global_major_words.GetSize(); ++i) {
    const CString& w = global_major_words[i];
    EXPECT_FALSE(w.IsEmpty()) << "major word " << i;
    for (int k = 0; k < w.GetLength(); ++k) EXPECT_FALSE(std::iswlower(w[k])) << Utf8(w);
    majors.insert(w.GetString());
  }
  std::map<std::wstring, std::pair<unsigned, std::string>> numberOf;
  for (const auto& [row, text] : Rows()) {
    const std::string name = AfxWideToUtf8(row->resName);
    if (name.find("ES_") == std::string::npos || !majors.count(text.GetString())) continue;
    const auto [at, fresh] = numberOf.insert({text.GetString(), {row->number, name}});
    EXPECT_TRUE(fresh || at->second.first == row->number)
        << "the keyword \"" << Utf8(text) << "\" is both " << at->second.second << " and " << name;
  }
}

TEST_F(ShippedTables, KeywordFormsEndInTheirSeparator) {
  std::map<std::wstring, const CString*> byName;
  for (const auto& [row, text] : Rows()) byName[row->resName] = row->object;
  for (const auto& [name, object] : byName) {
    const std::wstring n = name;
    if (n.size() < 4 || n.compare(n.size() - 3, 3, L"_FS") != 0 || n.find(L"ES_") == std::wstring::npos) continue;
    const CString& form = *object;
    ASSERT_FALSE(form.IsEmpty());
    EXPECT_EQ(form[form.GetLength() - 1], L'/') << AfxWideToUtf8(n.c_str());
    auto twin = byName.find(n.substr(0, n.size() - 3));
    if (twin == byName.end()) continue;
    const CString& plain = *twin->second;
    bool keyword = true;
    for (int k = 0; k < plain.GetLength(); ++k) keyword &= !std::iswlower(plain[k]);
    if (keyword) EXPECT_EQ(form, plain + L"/") << AfxWideToUtf8(n.c_str());
  }
}

// ---- round trips: the text a command writes is read back by its reader ----

namespace {
struct TextProgram {
  TextProgram() {
    p.ActiveSettings = new CModalSettingsBase(&p);  // the program deletes it
    p.EditWindow = &sink;
    p.DisplayState = 0x401;  // command text with the alignment lines
  }
  ~TextProgram() { p.EditWindow = nullptr; }
  CString Write(CVTXcommand& c) {
    sink.line.Empty();
    c.create_text(4);
    return sink.line;
  }
  // Writes the command's text and splits it into the words its reader takes; checks that
  // a line of a keyword and one value starts with the keyword form.
  CString WriteKeywordAndValue(CVTXcommand& c, const CString& keywordForm, CStringList& tokens) {
    const CString line = Write(c);
    Tokenise(line, tokens);
    EXPECT_EQ(tokens.GetCount(), 2) << Utf8(line);
    if (!tokens.IsEmpty()) EXPECT_EQ(keywordForm, tokens.GetHead() + L"/") << Utf8(line);
    return line;
  }
  CLineSink sink;
  CVTXpart_program p;
};
}  // namespace

TEST_F(ShippedTables, AutoTriggerTextReadsBack) {
  for (int trigger : {0, 1})
    for (int beep : {0, 1}) {
      TextProgram t;
      CVTXautotrigger written(&t.p, CBitVector(), trigger, beep, 0.5);
      const CString line = t.Write(written);
      EXPECT_EQ(line.Find(S_ES_AUTOTRIGGER_FS), 0) << Utf8(line);
      CStringList tokens;
      Tokenise(line, tokens);
      CVTXautotrigger read(&t.p, CBitVector(), 1 - trigger, 1 - beep, 0.0);
      read.postin(4, &tokens, nullptr);
      CString text;
      int value = -1;
      delete read.get_data(static_cast<D_TYPES::D_TYPE>(294), 0, text, value);
      EXPECT_EQ(value, trigger) << Utf8(line);
      delete read.get_data(static_cast<D_TYPES::D_TYPE>(295), 0, text, value);
      EXPECT_EQ(value, beep) << Utf8(line);
    }
}

TEST_F(ShippedTables, GapOnlyTextReadsBack) {
  for (int on : {0, 1}) {
    TextProgram t;
    CVTXgap_only written(&t.p, CBitVector(), on);
    CStringList tokens;
    const CString line = t.WriteKeywordAndValue(written, S_ES_GAPONLY_FS, tokens);
    CVTXgap_only read(&t.p, CBitVector(), 1 - on);
    read.postin(4, &tokens, nullptr);
    EXPECT_EQ(read.GapOnly, on) << Utf8(line);
  }
}

TEST_F(ShippedTables, AlignmentStartTextReadsBack) {
  for (bool listed : {false, true}) {
    TextProgram t;
    CVTXstart_align base(&t.p, CBitVector(), CTransform(), CTransform(), L"A1");
    CVTXstart_align written(&t.p, CBitVector(), CTransform(), CTransform(), L"A2");
    written.recalled_alignment = &base;
    written.sbit(ALIGNMENT_LIST, listed ? 1 : 0);
    const CString line = t.Write(written);
    EXPECT_GE(line.Find(S_ES_ALIGNMENT_START), 0) << Utf8(line);

    t.p.SetFirstCommand(&base);
    CVTXstart_align read(&t.p, CBitVector(), CTransform(), CTransform(), L"");
    base.SetNextLink(&read);
    read.SetPrevLink(&base);
    CStringList tokens;
    Tokenise(line, tokens);
    EXPECT_EQ(read.postin(4, &tokens, nullptr), 0);
    EXPECT_EQ(read.id, CString(L"A2")) << Utf8(line);
    EXPECT_EQ(read.recalled_alignment, &base) << Utf8(line);
    EXPECT_EQ(read.bit(ALIGNMENT_LIST) != 0, listed) << Utf8(line);
    base.SetNextLink(nullptr);
    read.SetPrevLink(nullptr);
    t.p.SetFirstCommand(nullptr);
  }
}

TEST_F(ShippedTables, DisplayPrecisionTextReadsBack) {
  for (int precision : {2, 4, 6}) {
    TextProgram t;
    t.p.DisplayState |= 2048;
    CVTXDisplayPrecision written(&t.p, CBitVector(), precision);
    CStringList tokens;
    const CString line = t.WriteKeywordAndValue(written, S_ES_DISPLAYPRECISION_FS, tokens);
    CVTXDisplayPrecision read(&t.p, CBitVector(), 1);
    read.postin(4, &tokens, nullptr);
    EXPECT_EQ(read.Precision, precision) << Utf8(line);
  }
}

TEST_F(ShippedTables, ResourceTextsThatBuiltCodeLoadsArePresent) {
  struct Group {
    const char* users;
    std::vector<unsigned> ids;
  };
  const Group groups[] = {
      {"command-type table: insert labels and named words",
       {11,    1388,  6332,  14102, 14105, 14107, 14121, 14123, 14126, 14127, 14176, 14177, 14182, 14185, 14187,
        14192, 14211, 14212, 14218, 14225, 14227, 14230, 14238, 14240, 14249, 14255, 14260, 14261, 14265, 14270,
        14276, 14277, 14278, 14280, 14281, 14283, 14285, 14286, 14289, 14290, 14291, 14292, 14293, 14295, 14296,
        14297, 14298, 14299, 14300, 14301, 14308, 14310, 14312, 14313, 14314, 14316, 14317, 14319}},
      {"auto-feature and move-type words", {14007, 14019, 14020, 14021, 14022, 14023, 14024, 14025, 14026, 14027,
                                            14028, 14029, 14030, 14031, 14032, 14033, 14034, 61240, 61241, 61243,
                                            61244, 61245, 61246, 61247, 61248}},
      {"feature calculation and edit messages", {500, 516, 519, 637, 638, 654, 655, 657, 658, 695, 1595, 1596, 1597,
                                                 1600, 1606, 1611, 1612, 1868, 1895, 2307, 4643, 4644, 4645, 4656,
                                                 4673, 4726, 4868, 5842, 5844, 26521}},
      {"point-information headings", {4965, 4966, 4967, 4968}},
      {"files, import and folders", {287, 1368, 1373, 1644, 1757, 1975, 2211, 2380, 2521, 3915, 3916, 3917, 3918,
                                     3919, 3929, 4221, 5119, 5247, 5483, 5635, 5741, 5848, 5899, 5905, 5907,
                                     52489, 61729, 61730, 61732, 61734}},
      {"probes and tools", {531, 770, 3078, 3079, 3080, 3081, 3082, 3083, 4892, 5145, 25459, 57000}},
      {"windows, status and tool bars", {2040, 2510, 5240, 5889, 5958, 5977, 16506, 23053, 23054, 23060}},
      {"RIRU words", {12010, 12067, 12095, 12098, 12099, 12100, 12101, 12102, 12107, 12130, 12131, 12132, 12137,
                      12138, 12150, 12152, 12210, 12215, 12217, 12230, 14004, 3188}},
      {"other", {1186, 1292, 1298, 1395, 3159, 3198, 3647, 25548, 57002}},
  };
  for (const Group& g : groups)
    for (unsigned id : g.ids) EXPECT_FALSE(Resource(id).IsEmpty()) << g.users << ": resource " << id;
}
