// The main frame's logic without a window: the status bar's panes, the bar-state record,
// the menus of the resource library, and starting outside programs without a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "SOURCE/MAINFRM/BarState.h"
#include "SOURCE/MAINFRM/CustStatusBar.h"
#include "SOURCE/MAINFRM/SiblingPrograms.h"
#include "SOURCE/MAINFRM/ProgramMessageBox.h"
#include "SOURCE/custom/AcceleratorKeyNames.h"
#include "SOURCE/custom/MigrateWarningFormat.h"
#include "core/helpers/MessageBox.h"
#include "platform/afx/CFile.h"
#include "SOURCE/custom/VTXAccelerator.h"
#include "platform/ui/CMenu.h"
#include "SOURCE/testing/HeadlessApp.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CMemFile.h"
#include "suite/resources/MenuResource.h"

namespace {

namespace fs = std::filesystem;

// ---- status bar ----

struct LayoutCase {
  const char* name;
  CStatusLayoutInput in;
  int panes;
  int unitsPane;  // -1: none
};

TEST(StatusBarLayout, PanesFollowTheMachineAndTheEditWindow) {
  HeadlessProgram();  // the words of the panes
  CStatusLayoutInput plain;
  CStatusLayoutInput rotary = plain;
  rotary.rotaryTable = true;
  CStatusLayoutInput wrist = plain;
  wrist.wrist = true;
  CStatusLayoutInput full = wrist;
  full.thirdWristAxis = true;
  full.rotaryTable = true;
  full.editWindowVisible = true;
  CStatusLayoutInput large = full;
  large.large = true;
  const LayoutCase cases[] = {
      {"plain", plain, 12, 11},   // 2 x (0 + 6)
      {"rotary table", rotary, 14, 13},
      {"wrist", wrist, 16, 15},
      {"everything and the edit pane", full, 21, 19},  // 2 x (1 + 2 + 1 + 6) + 1
      {"large", large, 10, -1},
  };
  for (const LayoutCase& c : cases) {
    const std::vector<CStatusPane> panes = StatusPaneLayout(c.in);
    ASSERT_EQ(static_cast<int>(panes.size()), c.panes) << c.name;
    EXPECT_TRUE(panes[0].style & SBPS_STRETCH) << c.name;
    EXPECT_EQ(panes[1].width, 0) << c.name;  // readout mode: no progress pane
    EXPECT_EQ(panes[2].word, S_ES_X) << c.name;
    EXPECT_EQ(panes[6].word, S_ES_Z) << c.name;
    if (c.unitsPane >= 0) EXPECT_TRUE(panes[c.unitsPane].word.IsEmpty()) << c.name;
  }
  // Large size: widths grow by 1.3 times the multiplier; the deviation is last.
  const std::vector<CStatusPane> panes = StatusPaneLayout(large);
  EXPECT_EQ(panes[3].width, static_cast<int>(2.0 * 1.3 * 50));
  EXPECT_EQ(panes[8].word, S_ES_SD);
  // Polar readouts: radius and angle words, the height word by working plane.
  CStatusLayoutInput polar = plain;
  polar.polar = true;
  polar.workingPlane = 1;
  const std::vector<CStatusPane> p = StatusPaneLayout(polar);
  EXPECT_EQ(p[2].word, S_ES_PR);
  EXPECT_EQ(p[4].word, S_ES_PA);
  EXPECT_EQ(p[6].word, S_ES_X);
  EXPECT_EQ(p[2].width, 22);
  // Progress mode shows the progress pane.
  CStatusLayoutInput progress = plain;
  progress.progressMode = true;
  EXPECT_GT(StatusPaneLayout(progress)[1].width, 0);
}

// ---- bar-state record ----

std::vector<BYTE> Bytes(const CBarStateRecord& record) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    record.Write(ar);
  }
  const ULONGLONG length = file.GetLength();
  BYTE* data = file.Detach();
  std::vector<BYTE> bytes(data, data + length);
  std::free(data);
  return bytes;
}

bool Read(std::vector<BYTE> bytes, CBarStateRecord& record) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  try {
    record.Read(ar);
    return true;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

TEST(BarStateRecord, RoundTripsByteForByte) {
  CBarStateRecord record;
  record.programValue = 7;
  record.programFlags = 0x100003;  // bit 0x100000 is never stored
  record.dockState = QByteArray("dock state bytes", 16);
  record.graphicsFrame.shown = 1;
  record.graphicsFrame.maximised = 1;
  record.graphicsFrame.placement.window = RECT{10, 20, 810, 620};
  record.graphicsTab = 1;
  record.statusWindowShown = 1;
  record.statusWindow.placement.normal = RECT{1, 2, 3, 4};
  const std::vector<BYTE> first = Bytes(record);
  CBarStateRecord back;
  ASSERT_TRUE(Read(first, back));
  EXPECT_EQ(back.version, 24);
  EXPECT_EQ(back.programValue, 7);
  EXPECT_EQ(back.programFlags, 3u);
  EXPECT_EQ(back.dockState, record.dockState);
  EXPECT_EQ(back.graphicsFrame.placement.window.right, 810);
  EXPECT_EQ(back.graphicsTab, 1);
  EXPECT_EQ(Bytes(back), first);
}

TEST(BarStateRecord, DamagedRecordsAreRefused) {
  CBarStateRecord record;
  record.dockState = QByteArray(40, 'x');
  std::vector<BYTE> bytes = Bytes(record);
  // Cut short.
  CBarStateRecord out;
  EXPECT_FALSE(Read(std::vector<BYTE>(bytes.begin(), bytes.begin() + 30), out));
  // A dock-state size beyond any real one: refused before anything is reserved.
  std::vector<BYTE> huge = bytes;
  const int size = 0x7FFFFFF0;
  std::memcpy(huge.data() + 16, &size, 4);
  EXPECT_FALSE(Read(huge, out));
  const int negative = -5;
  std::memcpy(huge.data() + 16, &negative, 4);
  EXPECT_FALSE(Read(huge, out));
}

TEST(BarStateRecord, OldVersionsReadWhatTheirGatesAllow) {
  // A version-0 record has no program value, flags or dock state.
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << 0;
    for (int i = 0; i < 2; ++i) ar << 1 << 5 << 6 << 7 << 8;  // preview and readout
    for (int i = 0; i < 5 + 14; ++i) ar << 0;                  // edit frame and its placement
    for (int i = 0; i < 4 + 14; ++i) ar << 0;                  // graphics frame
    for (int i = 0; i < 3 + 14; ++i) ar << 0;                  // companion
  }
  const ULONGLONG length = file.GetLength();
  BYTE* data = file.Detach();
  std::vector<BYTE> bytes(data, data + length);
  std::free(data);
  CBarStateRecord out;
  ASSERT_TRUE(Read(bytes, out));
  EXPECT_EQ(out.version, 0);
  EXPECT_TRUE(out.dockState.isEmpty());
  EXPECT_EQ(out.readout.left, 5);
}

// ---- menus of the resource library ----

TEST(MenuResources, ParsesNestedMenusAndRefusesDamagedFiles) {
  CMenuResourceTable menus;
  std::string error;
  ASSERT_TRUE(ParseMenuResources("# menus\n@menu\t1\n&File\n\t&Open...\\tCtrl+O\t57601\n\t-\n\tRecent\n\t\tOne\t3\nHelp\n\tAbout\t4\n",
                                 menus, &error))
      << error;
  const auto& items = menus.at(1);
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[0].kind, CMenuResourceItem::popup);
  EXPECT_EQ(items[1].command, 57601u);
  EXPECT_EQ(items[1].text, L"&Open...\tCtrl+O");
  EXPECT_EQ(items[2].kind, CMenuResourceItem::separator);
  EXPECT_EQ(items[4].depth, 2);
  struct Bad {
    const char* text;
    const char* why;
  };
  const Bad bad[] = {
      {"&File\n", "outside a menu"},
      {"@menu\t1\n\tdeep\t5\n", "deeper"},
      {"@menu\t1\n@menu\t1\n", "twice"},
      {"@menu\t70000\n", "number"},
      {"@menu\t1\nItem\t0\n", "command"},
      {"@menu\t1\nItem\t12x\n", "command"},
      {"@menu\t1\n\t\n", "without text"},
  };
  for (const Bad& b : bad) {
    CMenuResourceTable out;
    std::string why;
    EXPECT_FALSE(ParseMenuResources(b.text, out, &why)) << b.text;
    EXPECT_NE(why.find(b.why), std::string::npos) << why;
    EXPECT_TRUE(out.empty());
  }
}

TEST(MenuResources, TheShippedMenusHaveLabelsAndCommands) {
  std::ifstream in(std::string(VTX_PROGRAM_SOURCE_DIR) + "/suite/resources/data/English/menus.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  CMenuResourceTable menus;
  std::string error;
  ASSERT_TRUE(ParseMenuResources(ss.str(), menus, &error)) << error;
  for (UINT id : {16508u, 16511u}) {
    ASSERT_TRUE(menus.count(id)) << id;
    for (const CMenuResourceItem& item : menus.at(id)) {
      if (item.kind == CMenuResourceItem::separator) continue;
      EXPECT_FALSE(item.text.empty());
    }
  }
}

// ---- outside programs ----

struct ToolCase {
  const wchar_t* path;
  std::vector<CString> arguments;
};

TEST(OutsidePrograms, ToolPathsSplitIntoProgramAndArguments) {
  const ToolCase cases[] = {
      {L"tools/viewer.exe", {L"tools/viewer.exe"}},
      {L"tools/viewer.exe -r \"my part.prg\"", {L"tools/viewer.exe", L"-r", L"my part.prg"}},
      {L"tools/run.sh; rm -rf ~", {L"tools/run.sh;", L"rm", L"-rf", L"~"}},  // no shell reads the ';'
      {L"/opt/My Tools/report.bin", {L"/opt/My Tools/report.bin"}},
      {L"tools/noextension", {L"tools/noextension"}},
      {L"", {}},
  };
  for (const ToolCase& c : cases) {
    const std::vector<CString> got = ToolArguments(c.path);
    ASSERT_EQ(got.size(), c.arguments.size()) << CString(c.path).ToUtf8();
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.arguments[i]) << CString(c.path).ToUtf8();
  }
}

TEST(OutsidePrograms, SiblingProgramsComeFromTheirVariables) {
  const CSiblingProgram* torvik = FindSiblingProgram(23118);
  const CSiblingProgram* leadjob = FindSiblingProgram(23121);
  ASSERT_TRUE(torvik && leadjob);
  EXPECT_TRUE(SiblingArguments(*leadjob, nullptr, L"/opt/vtx/").empty());
  EXPECT_TRUE(SiblingArguments(*leadjob, "", L"/opt/vtx/").empty());
  EXPECT_EQ(SiblingArguments(*leadjob, "/opt/lead", L"/opt/vtx/"), std::vector<CString>({L"/opt/lead/Leadjob"}));
  EXPECT_EQ(SiblingArguments(*leadjob, "/opt/lead/", L"/opt/vtx/"), std::vector<CString>({L"/opt/lead/Leadjob"}));
  // The script gets the program folder as an argument of its own, not pasted into a line.
  EXPECT_EQ(SiblingArguments(*torvik, "/srv/t o'r", L"/opt/v tx/"),
            std::vector<CString>({L"/srv/t o'r/Torvik.ksh", L"/opt/v tx/"}));
  EXPECT_EQ(FindSiblingProgram(1), nullptr);
}

TEST(OutsidePrograms, StartsWithAnArgumentVectorAndNoShell) {
  const fs::path folder = fs::temp_directory_path() / ("vtx-start-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path script = folder / "record.sh";
  const fs::path out = folder / "args.txt";
  {
    std::ofstream s(script);
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string() << "\"\npwd >> \"" << out.string()
      << "\"\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  const std::vector<CString> arguments{CString(script.c_str()), L"a b", L"$(touch pwned); `id`", L"x;y"};
  ASSERT_TRUE(StartProgramProcess(arguments, CString(folder.c_str())));
  for (int i = 0; i < 100 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::ifstream in(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, std::vector<std::string>({"a b", "$(touch pwned); `id`", "x;y", folder.string()}));
  EXPECT_FALSE(fs::exists(folder / "pwned"));
  // A program that is not there does not start.
  EXPECT_FALSE(StartProgramProcess({CString((folder / "missing").c_str())}));
  EXPECT_FALSE(StartProgramProcess({}));
  fs::remove_all(folder);
}

}  // namespace

namespace {

struct KeyTextCase {
  BYTE modifiers;
  WORD key;
  const wchar_t* text;
  bool standAlone;
};

TEST(AcceleratorKeys, KeyTextsNameModifiersInOrderAndKeysByName) {
  HeadlessProgram();  // the key names of the resource library
  const KeyTextCase cases[] = {
      {FVIRTKEY | FCONTROL | FSHIFT, 116, L"Ctrl+Shift+F5", true},
      {FVIRTKEY | FSHIFT | FALT | FCONTROL, 46, L"Ctrl+Alt+Shift+Del", true},
      {0, 65, L"A", false},                       // no virtual key: the character
      {FVIRTKEY, 65, L"A", false},                // a letter alone is no accelerator
      {FVIRTKEY, 112, L"F1", true},
      {FVIRTKEY, 13, L"Enter", true},
      {FVIRTKEY, 33, L"Page Up", true},
      {FVIRTKEY, 104, L"8", false},               // the numeric pad names its digits
      {FVIRTKEY | FCONTROL, 48, L"Ctrl+0", true},
      {FVIRTKEY, 255, L"\u00ff", false},          // a code without row: the character
  };
  for (const KeyTextCase& c : cases) {
    CString text;
    EXPECT_EQ(GetAcceleratorKeyText(c.modifiers, c.key, text), c.standAlone) << CString(c.text).ToUtf8();
    EXPECT_EQ(text, CString(c.text));
  }
}

bool LookupKeys(UINT command, CString& text) {
  if (command != 57601) return false;
  text = L"Ctrl+Shift+O";
  return true;
}

TEST(AcceleratorKeys, MenuItemsShowTheirKeys) {
  HeadlessProgram();
  CMenu menu;
  CMenu* file = menu.AppendPopup(L"&File");
  file->AppendMenu(57600, L"&New\tCtrl+N");
  file->AppendSeparator();
  file->AppendMenu(57601, L"&Open...");
  CMenu* recent = file->AppendPopup(L"Recent");
  recent->AppendMenu(57601, L"Open again");
  UpdateMenuAcceleratorTexts(menu, &LookupKeys);
  EXPECT_EQ(file->GetMenuString(0), CString(L"&New\tCtrl+N"));  // no binding: the old key text stays
  EXPECT_EQ(file->GetMenuString(2), CString(L"&Open...\tCtrl+Shift+O"));
  EXPECT_EQ(recent->GetMenuString(0), CString(L"Open again\tCtrl+Shift+O"));
  EXPECT_EQ(menu.GetMenuString(0), CString(L"&File"));
}

}  // namespace

namespace {

TEST(ProgramMessageBox, ButtonsAnswersAndTheRememberBit) {
  HeadlessProgram();
  struct Case {
    UINT type;
    std::vector<int> answers;
  };
  const Case cases[] = {
      {MB_OK, {IDOK}},
      {MB_OKCANCEL, {IDOK, IDCANCEL}},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
      {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}},
      {MB_YESNO | MB_DONT_ASK_AGAIN, {IDYES, IDNO}},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
      {0xE, {IDOK}},  // an unknown button set is OK alone
  };
  for (const Case& c : cases) {
    const auto buttons = MessageBoxButtons(c.type);
    ASSERT_EQ(buttons.size(), c.answers.size()) << c.type;
    for (size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i].first, c.answers[i]) << c.type;
      EXPECT_FALSE(buttons[i].second.IsEmpty()) << c.type;  // every button has its word
    }
  }
  EXPECT_EQ(MessageBoxAnswer(IDYES, true, MB_YESNO | MB_DONT_ASK_AGAIN), IDYES | static_cast<int>(MB_DONT_ASK_AGAIN));
  EXPECT_EQ(MessageBoxAnswer(IDOK, true, MB_OK | MB_DONT_TELL_AGAIN), IDOK | static_cast<int>(MB_DONT_TELL_AGAIN));
  EXPECT_EQ(MessageBoxAnswer(IDNO, false, MB_YESNO | MB_DONT_ASK_AGAIN), IDNO);
  EXPECT_EQ(MessageBoxAnswer(IDNO, true, MB_YESNO), IDNO);  // no check box, no bit
}

int OldValues(const wchar_t*, const wchar_t* name, int def) {
  const std::wstring n = name;
  if (n == L"WarnCantFindNoms") return 1;  // shown no more, no answer value: the row's No
  if (n == L"WarnOfNonExecution") return 0;
  if (n == L"WarnInsLegalPos") return 1;   // a message that is never remembered today
  if (n == L"WarningDefault9") return 7;
  return def;
}

TEST(WarningMigration, OldWarningValuesBecomeRememberedAnswers) {
  // Without old values: the three warnings that were off by default.
  MigrateWarningFormat none([](const wchar_t*, const wchar_t*, int def) { return def; });
  ASSERT_EQ(none.Answers().m_choices.size(), 3u);
  EXPECT_EQ(none.Answers().m_choices.at(5907).answer, 6u);
  EXPECT_EQ(none.Answers().m_choices.at(5907).type, 4u);
  EXPECT_EQ(none.Answers().m_choices.at(650).answer, 6u);
  EXPECT_EQ(none.Answers().m_choices.at(7).answer, 1u);
  EXPECT_EQ(none.Answers().m_choices.at(7).type, 0u);
  MigrateWarningFormat old(&OldValues);
  EXPECT_EQ(old.Answers().m_choices.at(5364).answer, 7u);
  EXPECT_EQ(old.Answers().m_choices.at(5364).type, 4u);
  EXPECT_EQ(old.Answers().m_choices.count(7), 0u);
  EXPECT_EQ(old.Answers().m_choices.at(637).answer, 7u);
  EXPECT_EQ(MigrateWarningFormat::Table().size(), 79u);
  // Written to the user's folder and read back as the application reads it.
  const fs::path folder = fs::temp_directory_path() / ("vtx-migrate-" + std::to_string(::getpid()));
  EXPECT_FALSE(old.WriteOptionsFile(CString(folder.c_str())));  // the folder is not created here
  fs::create_directories(folder);
  ASSERT_TRUE(old.WriteOptionsFile(CString(folder.c_str())));
  CFile file;
  ASSERT_TRUE(file.Open(CString((folder / "MessageBoxOptions.dat").c_str()), CFile::modeRead));
  CArchive ar(&file, CArchive::load);
  MessageBoxMap read;
  read.Serialize(ar);
  EXPECT_EQ(read.m_choices.size(), old.Answers().m_choices.size());
  EXPECT_EQ(read.m_choices.at(5364).answer, 7u);
  fs::remove_all(folder);
}

}  // namespace
