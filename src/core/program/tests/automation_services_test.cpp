#include <gtest/gtest.h>

#include <vector>

#include "core/Globals.h"
#include "core/command/command.h"
#include "core/helpers/MessageBox.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/MainFrameLists.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramAutomation.h"
#include "core/program/UiRefresh.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"
#include "platform/ole/Bstr.h"
#include "platform/ole/Unknown.h"

namespace {

// An automation object the test owns: it only counts its references.
class CFakeObject : public IDispatch {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++Refs; }
  ULONG Release() override { return --Refs; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  ULONG Refs = 1;
};

class CFakeMachine : public CMachineInterfaceBase {
 public:
  void SendWaitEnd() override {}
};

// A command that is listed by its type and feature kind.
class CListed : public CVTXcommand {
 public:
  CListed(CVTXpart_program* p, int type, int kind, const wchar_t* id) : CVTXcommand(p), Type(type), Kind(kind), Id(id) {}
  int type() override { return Type; }
  int feature() override { return Kind; }
  CString get_id(int, int) override { return Id; }
  int Type;
  int Kind;
  CString Id;
};

// What the fake windows and automation objects were asked.
struct Seen {
  static inline std::vector<CString> titles;
  static inline int probesMade = 0;
  static inline int probeDialogs = 0;
  static inline bool hasProbeDialog = false;
  static inline bool machineUsable = false;
  static inline std::vector<CVTXcommand*> variableScopes;
  static inline CVTXcommand* listScope = nullptr;
  static inline CVTXcommand* scopeWhileAssigning = nullptr;
  static inline int assignResult = 1;
  static inline std::vector<const char*> printSetups;
  static inline bool frameShowsGraphics = false;
  static inline std::vector<CMainFrameLists> filled;
  static inline std::vector<CVTXpart_program*> toolbars;
  static void Reset() {
    titles.clear();
    probesMade = probeDialogs = 0;
    hasProbeDialog = machineUsable = frameShowsGraphics = false;
    variableScopes.clear();
    listScope = scopeWhileAssigning = nullptr;
    assignResult = 1;
    printSetups.clear();
    filled.clear();
    toolbars.clear();
  }
};

CFakeObject g_probes;
CFakeObject g_machine;
CFakeObject g_variable;
CFakeObject g_notVariable;

class AutomationServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Seen::Reset();
    g_probes.Refs = g_machine.Refs = g_variable.Refs = 1;
    savedFolder = global_user_set_default_part_program_directory;
    global_user_set_default_part_program_directory = L"/parts";
    CProgramAutomationServices& s = ProgramAutomationServices();
    s.SetDocumentTitle = [](CVTXpart_program*, const CString& title) { Seen::titles.push_back(title); };
    s.CreateProbesObject = [](CVTXpart_program*) -> IDispatch* {
      ++Seen::probesMade;
      return &g_probes;
    };
    s.HasProbeUtilitiesDialog = [](CVTXpart_program*) { return Seen::hasProbeDialog ? 1 : 0; };
    s.CreateProbeUtilitiesDialog = [](CVTXpart_program*) {
      ++Seen::probeDialogs;
      Seen::hasProbeDialog = true;
    };
    s.IsMachineUsable = [](CMachineInterfaceBase*) { return Seen::machineUsable ? 1 : 0; };
    s.CreateMachineObject = [](CMachineInterfaceBase*) -> IDispatch* { return &g_machine; };
    s.ListVariableScope = [](CModalSettingsBase*) { return Seen::listScope; };
    s.SetListVariableScope = [](CModalSettingsBase*, CVTXcommand* scope) { Seen::listScope = scope; };
    s.CreateVariableObject = [](CVTXcommand* scope, const CString&) -> IDispatch* {
      Seen::variableScopes.push_back(scope);
      return &g_variable;
    };
    s.IsVariableObject = [](IDispatch* object) { return object == &g_variable ? 1 : 0; };
    s.AssignVariable = [](CVTXpart_program*, CVTXcommand*, const CString&, IDispatch*) {
      Seen::scopeWhileAssigning = Seen::listScope;
      return Seen::assignResult;
    };
    s.FrameShowsGraphics = [](CVTXpart_program*) { return Seen::frameShowsGraphics ? 1 : 0; };
    s.GraphicsPrintSetup = [](CVTXpart_program*) { Seen::printSetups.push_back("graphics"); };
    s.ApplicationPrintSetup = [] { Seen::printSetups.push_back("application"); };
    CUiRefreshServices& ui = UiRefreshServices();
    ui.SetToolbarProgram = [](CVTXpart_program* p, CMachineInterfaceBase*) { Seen::toolbars.push_back(p); };
    ui.FillMainFrameLists = [](CVTXpart_program*, const CMainFrameLists& lists) { Seen::filled.push_back(lists); };
  }
  void TearDown() override {
    program.ActiveSettings = nullptr;
    program.MachineInterfaceForArm[0] = nullptr;
    ProgramAutomationServices() = CProgramAutomationServices();
    UiRefreshServices() = CUiRefreshServices();
    global_user_set_default_part_program_directory = savedFolder;
  }
  CString savedFolder;
  CVTXpart_program program;
};

TEST_F(AutomationServicesTest, SetPathSplitsFolderAndNameAndRetitlesTheDocument) {
  struct Case {
    const wchar_t* text;
    const wchar_t* path;
    const wchar_t* name;
    const wchar_t* title;
  };
  const Case kCases[] = {
      {L"C:\\parts\\bracket.prg", L"C:\\parts\\", L"bracket.", L"C:\\parts\\bracket.PRG"},
      {L"bracket", L"/parts/", L"bracket.", L"/parts/bracket.PRG"},  // the default folder
      {L"/models/housing.CAD", L"/models/", L"housing.", L"/models/housing.PRG"},
      {L"/models/plan.isp", L"/models/", L"plan.", L"/models/plan.PRG"},
      {L"/models/cover.", L"/models/", L"cover.", L"/models/cover.PRG"},
      {L"/models/a.b", L"/models/", L"a.b.", L"/models/a.b.PRG"},
  };
  for (const Case& c : kCases) {
    Seen::titles.clear();
    program.SetPath(c.text);
    EXPECT_EQ(program.Path, CString(c.path)) << c.text;
    EXPECT_EQ(program.Name, CString(c.name)) << c.text;
    EXPECT_EQ(program.GetProgramPathName(), CString(c.path) + c.name + L"PRG") << c.text;
    EXPECT_EQ(program.GetNameWithExtension(), CString(c.name) + L"PRG") << c.text;
    ASSERT_EQ(Seen::titles.size(), 1u) << c.text;
    EXPECT_EQ(Seen::titles[0], CString(c.title)) << c.text;
  }
}

TEST_F(AutomationServicesTest, FullNameIsTheNameFoundOnDiskAndPathNeedsTheFolder) {
  TempDir dir;
  dir.Write("BRACKET.PRG", {0});
  program.SetPath(dir.WPath("bracket.prg"));
  BSTR full = program.GetFullName();
  EXPECT_EQ(CString(full), dir.WPath("BRACKET.PRG"));
  SysFreeString(full);
  BSTR folder = program.GetProgramPath();
  EXPECT_EQ(CString(folder), dir.WPath(""));
  SysFreeString(folder);

  program.SetPath(dir.WPath("missing/other.PRG"));
  full = program.GetFullName();
  EXPECT_EQ(CString(full), dir.WPath("missing/other.PRG"));
  SysFreeString(full);
  folder = program.GetProgramPath();
  EXPECT_EQ(CString(folder), CString());
  SysFreeString(folder);
}

TEST_F(AutomationServicesTest, ProbesObjectIsMadeOnceAndHandedOutWithANewReference) {
  IDispatch* a = program.GetProbes();
  IDispatch* b = program.GetProbes();
  EXPECT_EQ(a, &g_probes);
  EXPECT_EQ(b, &g_probes);
  EXPECT_EQ(Seen::probesMade, 1);
  EXPECT_EQ(Seen::probeDialogs, 1);  // made when missing, once
  EXPECT_EQ(g_probes.Refs, 3u);      // the program's and the two callers'
  a->Release();
  b->Release();
  ProgramAutomationServices().CreateProbesObject = nullptr;
  CVTXpart_program other;
  EXPECT_EQ(other.GetProbes(), nullptr);
}

TEST_F(AutomationServicesTest, MachineObjectOnlyForAUsableMachine) {
  CFakeMachine machine;
  EXPECT_EQ(program.GetMachine(), nullptr);  // no machine interface
  program.MachineInterfaceForArm[0] = &machine;
  EXPECT_EQ(program.GetMachine(), nullptr);  // not usable
  Seen::machineUsable = true;
  EXPECT_EQ(program.GetMachine(), &g_machine);
}

TEST_F(AutomationServicesTest, VariablesUseTheListScopeOrTheDefaultScope) {
  CModalSettingsBase list(&program);  // outlives the commands, which forget themselves in it
  CListed scope(&program, 195, 0, L"SCOPE");
  CListed listScope(&program, 195, 0, L"LIST");
  program.ActiveSettings = &list;

  // Without any scope nothing is assigned, and the value read is empty.
  EXPECT_EQ(program.SetVariable(L"V1", &g_variable), 0);
  EXPECT_EQ(program.GetVariable(L"V1"), &g_variable);
  EXPECT_EQ(Seen::variableScopes.back(), nullptr);

  program.DefaultVariableScope = &scope;
  program.GetVariable(L"V1");
  EXPECT_EQ(Seen::variableScopes.back(), &scope);
  EXPECT_EQ(program.SetVariable(L"V1", &g_notVariable), 0);
  EXPECT_EQ(Seen::scopeWhileAssigning, nullptr);  // not even tried
  EXPECT_EQ(program.SetVariable(L"V1", &g_variable), 1);
  EXPECT_EQ(Seen::scopeWhileAssigning, &scope);  // borrowed for the assignment
  EXPECT_EQ(Seen::listScope, nullptr);           // and given back
  Seen::assignResult = 0;                        // not a valid reference
  EXPECT_EQ(program.SetVariable(L"1+", &g_variable), 0);

  Seen::listScope = &listScope;
  program.GetVariable(L"V1");
  EXPECT_EQ(Seen::variableScopes.back(), &listScope);
  program.DefaultVariableScope = nullptr;
}

TEST_F(AutomationServicesTest, ChangedCommandsAreNotRecordedWhileTheMainListExecutes) {
  CModalSettingsBase list(&program);
  CListed c(&program, 195, 0, L"C1");
  list.ExecuteMode = 2;
  program.ActiveSettings = &list;
  EXPECT_EQ(program.NoteChangedCommand(&c), 2);
  EXPECT_TRUE(program.ChangedCommands.empty());
  EXPECT_EQ(program.AutoSavePending, 0);
  EXPECT_EQ(program.ModifiedFlag, 0);
  list.ExecuteMode = 0;
  EXPECT_EQ(program.NoteChangedCommand(&c), 1);
  EXPECT_EQ(program.ChangedCommands.count(c.get_UID()), 1u);
  EXPECT_EQ(program.AutoSavePending, 1);
  EXPECT_EQ(program.ModifiedFlag, 1);
}

TEST_F(AutomationServicesTest, PrintSetupFollowsThePageTheFrameShows) {
  program.PrintSetup();
  Seen::frameShowsGraphics = true;
  program.PrintSetup();
  EXPECT_EQ(Seen::printSetups, (std::vector<const char*>{"application", "graphics"}));
}

TEST_F(AutomationServicesTest, MainFrameListsHoldViewSetsAlignmentsAndPlanes) {
  const struct {
    int type;
    int kind;
    const wchar_t* id;
  } kCommands[] = {
      {1, 0, L"A1"}, {50, 0, L"VIEW1"}, {195, 7, L"PLN1"}, {195, 2, L"CIR1"}, {1, 0, L"A2"}, {195, 7, L"PLN2"},
  };
  std::vector<CVTXcommand*> made;
  for (const auto& k : kCommands) {
    made.push_back(new CListed(&program, k.type, k.kind, k.id));
    made.back()->InsertAtEnd(0, 0);
  }
  global_part_program_active = &program;
  program.MainFrameListIndex[0] = 3;
  program.MainFrameListText = L"A1";
  program.FillMainFrameLists();
  ASSERT_EQ(Seen::filled.size(), 1u);
  const CMainFrameLists& lists = Seen::filled[0];
  using E = CMainFrameListEntry;
  EXPECT_EQ(lists.ViewSets, (std::vector<E>{{L"VIEW1", made[1]}}));
  ASSERT_EQ(lists.Alignments.size(), 3u);
  EXPECT_EQ(lists.Alignments[0].Command, nullptr);  // the fixed first entry
  EXPECT_EQ(lists.Alignments[1], (E{L"A1", made[0]}));
  EXPECT_EQ(lists.Alignments[2], (E{L"A2", made[4]}));
  ASSERT_EQ(lists.Planes.size(), 3u);
  EXPECT_EQ(lists.Planes[0].Command, nullptr);
  EXPECT_EQ(lists.Planes[1], (E{L"PLN1", made[2]}));
  EXPECT_EQ(lists.Planes[2], (E{L"PLN2", made[5]}));
  EXPECT_EQ(Seen::toolbars, std::vector<CVTXpart_program*>{&program});
  EXPECT_EQ(program.MainFrameListIndex[0], -1);
  EXPECT_TRUE(program.MainFrameListText.IsEmpty());

  // A program that is not the active one changes nothing.
  CVTXpart_program other;
  other.MainFrameListIndex[0] = 3;
  other.FillMainFrameLists();
  EXPECT_EQ(Seen::filled.size(), 1u);
  EXPECT_EQ(other.MainFrameListIndex[0], 3);
}

}  // namespace
