#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/CommandServices.h"
#include "core/helpers/MessageBox.h"
#include "core/program/PostOutFile.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CMemFile.h"
#include "probes/ProbeComponent.h"
#include "probes/TipData.h"
#include "probes/load_probes.h"
#include "probes/set_active_tip.h"
#include "probes/tests/ProbeTestProgram.h"

namespace {

// A two-joint wrist head (B then A) with one ball stylus of 4 mm below it.
const wchar_t* kHead =
    L"autojoint 0 0 -50 0 0 -1 0 7.5 -180 180 wrist_b\n"
    L"autojoint 0 0 -20 0 0 -1 0 7.5 0 105 wrist_a\n"
    L"connect 0 0 -30 0 0 -1 M8\n";
const wchar_t* kStylus = L"begintip\nsphere 0 0 -40 4\nhotspot 0 0 -40 0 0 1 4 0 fixedball\nendtip\n";

using ProbeCommand = ProbeTestProgram;

// Builds the head and stylus under a new probe and makes its tips.
CVTXload_probes* MakeProbe(CVTXpart_program* p, const wchar_t* name) {
  auto* probe = new CVTXload_probes(p, CBitVector(), name);
  SetActiveProbe(p, probe);
  new CProbeComponent(p, L"PHS_HEAD", kHead, nullptr, 0, 0, 0, 0, 0, 0, 0);
  CProbeComponent* wrist = probe->rootComponent->get_joint(2);
  auto* stylus = new CProbeComponent(p, L"STYLUS_4", kStylus, wrist, 0, 0, 0, 0, 0, 0, 0);
  probe->add_tip(stylus);
  return probe;
}

TEST_F(ProbeCommand, FactoryMakesLoadProbeAndTipSelection) {
  for (int type : {60, 61}) {
    std::unique_ptr<CVTXcommand> c(CreateCommandByType(program.get(), type, nullptr));
    ASSERT_NE(c, nullptr) << type;
    EXPECT_EQ(c->type(), type);
  }
  std::unique_ptr<CVTXcommand> probe(CreateCommandByType(program.get(), 61, nullptr));
  EXPECT_EQ(probe->changes_tip(), 0);
  std::unique_ptr<CVTXcommand> tip(CreateCommandByType(program.get(), 60, nullptr));
  EXPECT_EQ(tip->changes_tip(), 1);
  // Their fields as reports and expressions know them.
  EXPECT_NE(probe->GetDTypeInfo(static_cast<D_TYPES::D_TYPE>(152)), nullptr);
  for (int field : {2, 229, 230, 231, 38}) EXPECT_NE(tip->GetDTypeInfo(static_cast<D_TYPES::D_TYPE>(field)), nullptr);
  EXPECT_EQ(tip->GetDTypeInfo(static_cast<D_TYPES::D_TYPE>(152)), nullptr);
}

TEST_F(ProbeCommand, NameIsUpperCasedWithoutExtension) {
  struct Case {
    const wchar_t* given;
    const wchar_t* name;
    bool shank;
  };
  const Case kCases[] = {
      {L"probe1.prb", L"PROBE1", true},
      {L"Probe1", L"PROBE1", true},
      {L"a.PRB.old", L"A", true},
      {L"12_MorvikR", L"12_MORVIKR", false},  // a reflector has no shank
      {L"MorvikR_12", L"MORVIKR_12", true},   // only after the first character
      {nullptr, L"", true},
  };
  for (const Case& c : kCases) {
    CVTXload_probes probe(program.get(), CBitVector(), c.given);
    EXPECT_EQ(probe.probeName, c.name);
    EXPECT_EQ(probe.HasShank(), c.shank ? 1 : 0) << c.name;
  }
}

TEST_F(ProbeCommand, TreeFromDefinitionHasJointsAndTip) {
  std::unique_ptr<CVTXload_probes> probe(MakeProbe(program.get(), L"P1"));
  CProbeComponent* root = probe->rootComponent;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, L"PHS_HEAD");
  ASSERT_NE(root->get_joint(1), nullptr);
  EXPECT_EQ(root->get_joint(1)->name, L"wrist_b");
  EXPECT_EQ(root->get_joint(1)->joint_step, 7.5);
  EXPECT_EQ(root->get_joint(2)->name, L"wrist_a");
  EXPECT_EQ(root->get_joint(3), nullptr);
  CProbeComponent* tip = root->get_tip(1);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->tip_type & 0xFF, 0x20u);  // fixedball
  ASSERT_EQ(probe->CountTips(), 1);
  EXPECT_EQ(probe->firstTip->get_id(0), L"T1A0B0");  // a wrist head names tips by angles
  EXPECT_NEAR(probe->firstTip->get_diam(), 4.0, 1e-12);
  EXPECT_TRUE(probe->firstTip->get_tiptype(1) & TIP_WRIST);
  EXPECT_EQ(probe->firstTip->is_calibrated(), 0);
}

TEST_F(ProbeCommand, DamagedDefinitionsBuildWhatTheyCan) {
  CVTXload_probes probe(program.get());
  SetActiveProbe(program.get(), &probe);
  const wchar_t* kTexts[] = {
      L"connect", L"hotspot", L"autojoint", L"linearjoint 1 2 3",
      L"opticalcenter 0 0 0 0 0 1 2 1 99999999 1 2 3",  // a step count no row can hold
      L"connect x y z a b c\nhotspot q", L"", L"joint joint joint",
  };
  for (const wchar_t* text : kTexts) {
    auto* c = new CProbeComponent(program.get(), L"PART", text, nullptr, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_LE(c->connection_count, 32) << text;
    EXPECT_LE(c->fov_steps.size(), 1000u) << text;
    delete probe.rootComponent;  // the chain built from the text
    probe.rootComponent = nullptr;
  }
  SetActiveProbe(program.get(), nullptr);
}

TEST_F(ProbeCommand, JointsTurnAndLinearJointsStayWithinTravel) {
  CVTXload_probes probe(program.get());
  SetActiveProbe(program.get(), &probe);
  auto* root = new CProbeComponent(program.get(), L"machine",
                                   L"linearjoint 0 0 0 1 0 0 0 0 0 100 xaxis\nautojoint 0 0 0 0 0 1 0 1 -180 180 b\n",
                                   nullptr, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_NE(root->get_joint(1), nullptr);
  EXPECT_EQ(root->get_joint(1)->flags & COMP_LINEARJOINT, COMP_LINEARJOINT);
  struct Case {
    double units, value, used;
  };
  const Case kCases[] = {
      {25.4, 50.0, 50.0},  {25.4, 150.0, 100.0}, {25.4, -5.0, 0.0},  // travel 0 to 100 mm
      {1.0, 150.0, 100.0 / 25.4},                                      // the same travel in inches
  };
  for (const Case& c : kCases) {
    program->InchFactor = c.units;
    EXPECT_NEAR(root->set_joint(0, c.value), c.used, 1e-12) << c.value;
    EXPECT_NEAR(root->get_joint(1)->joint_value, c.used, 1e-12);
  }
  EXPECT_EQ(root->set_joint(1, 30.0), 30.0);  // rotary: degrees in, radians held
  EXPECT_NEAR(root->get_joint(2)->joint_value, 0.5235987755982988, 1e-15);
  EXPECT_EQ(root->set_joint(5, 30.0), 30.0);  // no such joint: the value comes back
}

TEST_F(ProbeCommand, ProbeFileKeepsTreeAndTips) {
  {
    std::unique_ptr<CVTXload_probes> probe(MakeProbe(program.get(), L"P1"));
    probe->add_ph9(90.0, -180.0, 0.0, 1);
    probe->firstTip->set_date(L"12/01/26");
    probe->firstTip->set_time(L"10:00:00");
    probe->firstTip->SetUserDefinedName(L"FRONT");
    probe->qualHitCount = L"7";
    auto set = std::make_unique<CVTXNamedSetProbe>(program.get());
    set->SetText(1, L"SIDES");
    set->SetText(6, L"2.5");  // prehit, program units
    set->SetInt(24, 1);
    set->AddTip(L"T1A90B-180");
    set->AddTip(L"T7A0B0");  // no such tip: dropped when the file is written
    probe->namedSets.push_back(std::move(set));
    probe->save_tips();
    EXPECT_TRUE(Exists("P1.PRB"));
    EXPECT_FALSE(Exists("P1.PRB.tmp"));
    SetActiveProbe(program.get(), nullptr);
  }
  CVTXload_probes loaded(program.get(), CBitVector(), L"p1.prb");
  loaded.load_tips(false, true, false, false);
  ASSERT_EQ(loaded.CountTips(), 2);
  EXPECT_EQ(loaded.firstTip->get_id(1), L"FRONT");
  EXPECT_EQ(loaded.firstTip->get_date(), L"12/01/26");
  EXPECT_EQ(loaded.firstTip->is_calibrated(), 1);
  EXPECT_STREQ(loaded.lastTip->get_id(0).GetString(), L"T1A90B-180");
  EXPECT_NEAR(loaded.lastTip->get_diam(), 4.0, 1e-9);
  EXPECT_EQ(loaded.qualHitCount, L"7");
  ASSERT_EQ(loaded.namedSets.size(), 1u);
  const CVTXNamedSetProbe& set = *loaded.namedSets[0];
  EXPECT_STREQ(set.GetName().GetString(), L"SIDES");
  EXPECT_STREQ(set.GetText(6).GetString(), L"2.5");
  EXPECT_EQ(set.GetInt(24), 1);
  ASSERT_EQ(set.GetTipCount(), 1);
  EXPECT_STREQ(set.GetTipName(0).GetString(), L"T1A90B-180");
  ASSERT_NE(loaded.rootComponent, nullptr);
  EXPECT_EQ(loaded.rootComponent->name, L"PHS_HEAD");
  EXPECT_NE(loaded.rootComponent->get_tip(1), nullptr);
  EXPECT_EQ(loaded.fileSchema, global_PROBEFILESCHEMA);

  CVTXload_probes first(program.get(), CBitVector(), L"P1");
  first.load_tips(false, false, true, false);  // only the first tip
  EXPECT_EQ(first.CountTips(), 1);
}

TEST_F(ProbeCommand, OlderSchemaIsWrittenInItsOwnLayout) {
  {
    std::unique_ptr<CVTXload_probes> probe(MakeProbe(program.get(), L"OLD"));
    probe->dataSchema = 600;  // tool by index, no wrist ranges, no named sets
    probe->qualToolId = L"NO_SUCH_TOOL";
    probe->qualHitCount = L"9";
    probe->namedSets.push_back(std::make_unique<CVTXNamedSetProbe>(program.get()));
    probe->save_tips();
    EXPECT_TRUE(probe->namedSets.empty());  // the layout has no place for them
    SetActiveProbe(program.get(), nullptr);
  }
  CVTXload_probes loaded(program.get(), CBitVector(), L"OLD");
  loaded.load_tips(false, true, false, false);
  EXPECT_EQ(loaded.fileSchema, 600);
  EXPECT_EQ(loaded.dataSchema, 600);
  EXPECT_EQ(loaded.CountTips(), 1);
  EXPECT_EQ(loaded.qualHitCount, L"9");
  EXPECT_TRUE(loaded.qualToolId.IsEmpty());  // a tool that matches none is stored as -1
}

// The operator's answers to the probe-file questions, and what was asked.
int g_answer = IDNO;
std::vector<std::wstring> g_asked;

TEST_F(ProbeCommand, OlderFileIsUpdatedOnlyWhenTheOperatorAgreesAndAskedOnce) {
  {
    std::unique_ptr<CVTXload_probes> probe(MakeProbe(program.get(), L"AGED"));
    probe->dataSchema = 2000;
    probe->save_tips();
    SetActiveProbe(program.get(), nullptr);
  }
  auto saved = MessageBoxServices().PresentPlain;
  MessageBoxServices().PresentPlain = [](LPCWSTR text, LPCWSTR, UINT) {
    g_asked.push_back(text);
    return g_answer;
  };
  g_asked.clear();
  for (int answer : {IDNO, IDYES}) {  // the second program is asked again, and agrees
    g_answer = answer;
    CVTXload_probes probe(program.get(), CBitVector(), L"AGED");
    probe.load_tips(false, true, false, false);
    EXPECT_EQ(probe.fileSchema, answer == IDYES ? global_PROBEFILESCHEMA : 2000);
    EXPECT_EQ(probe.CountTips(), 1);
    CVTXload_probes again(program.get(), CBitVector(), L"AGED");
    again.load_tips(false, true, false, false);  // once per program and probe
    program->WarnedProbeFiles.clear();
  }
  EXPECT_EQ(g_asked.size(), 2u);
  CVTXload_probes updated(program.get(), CBitVector(), L"AGED");
  updated.load_tips(false, true, false, false);
  EXPECT_EQ(updated.fileSchema, global_PROBEFILESCHEMA);
  EXPECT_EQ(g_asked.size(), 2u);  // the present format asks nothing
  MessageBoxServices().PresentPlain = saved;
}

TEST_F(ProbeCommand, DamagedOrMissingFileLeavesAnEmptyProbe) {
  {
    std::unique_ptr<CVTXload_probes> probe(MakeProbe(program.get(), L"P2"));
    probe->save_tips();
    SetActiveProbe(program.get(), nullptr);
  }
  std::ifstream in(Path("P2.PRB"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::ofstream(Path("P3.PRB"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  const std::string badSchema = std::string("\xB8\x0B\0\0", 4) + bytes.substr(4);  // schema 3000
  std::ofstream(Path("P4.PRB"), std::ios::binary) << badSchema;
  for (const wchar_t* name : {L"P3", L"P4", L"NOSUCH"}) {
    CVTXload_probes probe(program.get(), CBitVector(), name);
    probe.load_tips(false, true, false, false);
    EXPECT_EQ(probe.CountTips(), 0) << name;
    ASSERT_NE(probe.rootComponent, nullptr) << name;
    EXPECT_EQ(probe.rootComponent->connection_count, 0) << name;
  }
  CVTXload_probes refused(program.get(), CBitVector(), L"P4");
  refused.load_tips(false, true, false, false);
  EXPECT_EQ(refused.IsSchemaValid(1, 0), 0);
  const auto before = std::filesystem::file_size(Path("P4.PRB"));
  refused.save_tips();  // a schema out of range is never written
  EXPECT_EQ(std::filesystem::file_size(Path("P4.PRB")), before);
}

TEST_F(ProbeCommand, ATreeDeeperThanAnyAssemblyIsADamagedFile) {
  // Extensions hung one below the other, as the writer stores them.
  for (int depth : {40, 150}) {
    const std::string name = "DEEP" + std::to_string(depth);
    {
      CVTXload_probes probe(program.get(), CBitVector(), CString::FromUtf8(name));
      probe.rootComponent = new CProbeComponent(program.get());
      probe.rootComponent->connection_count = 1;
      CProbeComponent* last = probe.rootComponent;
      for (int i = 1; i < depth; ++i) {
        auto* child = new CProbeComponent(program.get());
        child->connection_count = 1;
        last->add_component(0, child, 0);
        last = child;
      }
      probe.save_tips();
      SetActiveProbe(program.get(), nullptr);
    }
    ASSERT_TRUE(Exists(name + ".PRB"));
    CVTXload_probes back(program.get(), CBitVector(), CString::FromUtf8(name));
    back.load_tips(false, true, false, false);
    ASSERT_NE(back.rootComponent, nullptr);
    int levels = 0;
    for (CProbeComponent* c = back.rootComponent; c; c = c->connections[0].child) ++levels;
    EXPECT_EQ(levels, depth < 100 ? depth : 1) << depth;  // a damaged file leaves an empty probe
    SetActiveProbe(program.get(), nullptr);
  }
}

TEST_F(ProbeCommand, TakingTheProbeMakesItActive) {
  std::unique_ptr<CVTXload_probes> probe(MakeProbe(program.get(), L"P6"));
  SetActiveProbe(program.get(), nullptr);
  EXPECT_EQ(probe->executeprivate(99, 0), 0);
  EXPECT_EQ(program->ActiveSettings->ActiveProbe, probe.get());
  SetActiveProbe(program.get(), nullptr);
  CVTXload_probes missing(program.get(), CBitVector(), L"NOSUCH");  // made without a tree
  EXPECT_EQ(missing.executeprivate(99, 0), 0);  // loading gives it an empty one
  EXPECT_EQ(program->ActiveSettings->ActiveProbe, &missing);
  SetActiveProbe(program.get(), nullptr);
}

std::vector<std::wstring> g_riruLines;

TEST_F(ProbeCommand, DeletionClearsTheFollowingTipSelectionsAndRiruNamesTheProbe) {
  CVTXload_probes* probe = MakeProbe(program.get(), L"P7");
  probe->InsertAtEnd(0, 0);
  auto* select = new CVTXset_active_tip(program.get(), CBitVector(), probe->firstTip);
  select->InsertAtEnd(0, 0);
  EXPECT_EQ(probe->can_delete(), 0);  // nothing before it sets a probe
  probe->pre_delete_cleanup(probe, select);
  EXPECT_EQ(select->GetTip(), nullptr);
  EXPECT_STREQ(select->tip_id.GetString(), L"T1A0B0");
  EXPECT_EQ(program->ActiveSettings->ActiveProbe, probe);  // as it was before

  auto saved = CommandServices().RiruWriteLine;
  CommandServices().RiruWriteLine = [](PostOutFile*, const CString& line) { g_riruLines.push_back(line.GetString()); };
  PostOutFile out;
  probe->WriteRIRUHelperCode(&out);
  CommandServices().RiruWriteLine = saved;
  ASSERT_FALSE(g_riruLines.empty());
  EXPECT_EQ(g_riruLines.back(), L"$$ VTX_LOADPROBES:1,P7\n");
}

TEST_F(ProbeCommand, ProgramRecordHoldsTheName) {
  CMemFile mem;
  {
    CVTXload_probes probe(program.get(), CBitVector(), L"Ref_MorvikR");
    CArchive ar(&mem, CArchive::store);
    probe.Serialize(ar);
    ar.Close();
  }
  mem.SeekToBegin();
  CVTXload_probes back(program.get());
  CArchive ar(&mem, CArchive::load);
  back.Serialize(ar);
  EXPECT_EQ(back.probeName, L"REF_MORVIKR");
  EXPECT_EQ(back.HasShank(), 0);
}

TEST_F(ProbeCommand, ARecordNamingAFolderIsRefusedAndNothingIsWrittenOutside) {
  // A probe file outside the probe folder that a hostile program file aims at.
  const std::filesystem::path outside = std::filesystem::path(Path("")).parent_path().string() + "_outside";
  std::filesystem::create_directories(outside);
  const std::string victim = (outside / "VICTIM.PRB").string();
  std::ofstream(victim) << "keep";
  const CString absolute = CString::FromUtf8((outside / "VICTIM").string());
  const CString names[] = {absolute, L"..\\VICTIM", L"../VICTIM", CString(std::wstring(L"P1\0/x", 5)), L"..",
                           L"SUB/P1"};
  for (const CString& name : names) {
    std::unique_ptr<CVTXload_probes> probe(MakeProbe(program.get(), L"P1"));
    probe->probeName = name;  // as a damaged record or an edit could leave it
    CMemFile mem;
    {
      CArchive ar(&mem, CArchive::store);
      probe->Serialize(ar);  // saves the probe file first: refused for this name
      ar.Close();
    }
    SetActiveProbe(program.get(), nullptr);
    mem.SeekToBegin();
    CVTXload_probes back(program.get());
    CArchive ar(&mem, CArchive::load);
    int cause = -1;
    try {
      back.Serialize(ar);
    } catch (CArchiveException* e) {
      cause = e->m_cause;
      e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::badIndex) << name.ToUtf8();
    EXPECT_EQ(back.probeName, L"") << name.ToUtf8();
  }
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "keep");
  EXPECT_TRUE(std::filesystem::is_empty(Path("")));  // nothing in the probe folder either
  std::filesystem::remove_all(outside);
}

TEST_F(ProbeCommand, DeletingTheProbeClearsTheSettingsAndTheTipSelections) {
  CVTXload_probes* probe = MakeProbe(program.get(), L"P5");
  probe->InsertAtEnd(0, 0);
  auto* select = new CVTXset_active_tip(program.get(), CBitVector(), probe->firstTip);
  select->InsertAtEnd(0, 0);
  EXPECT_EQ(select->GetTip(), probe->firstTip);
  EXPECT_EQ(select->tip_id, L"T1A0B0");
  program->ActiveSettings->ActiveTip = probe->firstTip;
  program->RemoveCommand(probe);
  EXPECT_EQ(program->ActiveSettings->ActiveProbe, nullptr);
  EXPECT_EQ(program->ActiveSettings->ActiveTip, nullptr);
  EXPECT_EQ(select->GetTip(), nullptr);
  EXPECT_EQ(select->tip_id, L"T1A0B0");  // the name stays
}

}  // namespace
