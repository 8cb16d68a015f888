#include "core/program/NewProgramCommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/command.h"
#include "core/files/File_Header.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/settings/Setting.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/registry/Registry.h"
#include "suite/resources/ResourceLibrary.h"
#include "platform/win/TestEventLoop.h"

namespace {

// Stand-ins for START ALIGNMENT and LOAD PROBE while their folders have not
// registered them.
class FakeStartAlignment : public CVTXcommand {
 public:
  explicit FakeStartAlignment(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return 1; }
  void set_id(CString id) override { m_id = id; }
  CString get_id(int, int) override { return m_id; }
  CString m_id;
};
class FakeLoadProbe : public CVTXcommand {
 public:
  explicit FakeLoadProbe(CVTXpart_program* p) : CVTXcommand(p) {}
  int type() override { return 61; }
};

// A resource text; the code falls back to its own name where the table has none.
CString Res(UINT id, const wchar_t* fallback = L"") {
  CString s;
  if (!s.LoadString(id) || s.IsEmpty()) s = fallback;
  return s;
}

constexpr DWORD kSpeedLimitsLifted = 0x100000;

// Every test starts from an empty settings store in a temporary folder.
class NewProgramCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    char tmpl[] = "/tmp/vtx_newprog_XXXXXX";
    dir_ = mkdtemp(tmpl);
    setenv("VTX_REGISTRY_DIR", dir_.c_str(), 1);
    setenv("VTX_RESOURCE_DIR", VTX_SHIPPED_TABLES, 1);
    static const HINSTANCE resources = LoadResourceLibrary(L"RESOURCE.dll");
    AfxSetResourceHandle(resources);
    RegistryReset();
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    saved_ = NewProgramServices();
    program = std::make_unique<CVTXpart_program>(L"new.PRG");
    program->InchFactor = 25.4;
    RegisterMissing<FakeStartAlignment>(1);
    RegisterMissing<FakeLoadProbe>(61);
  }
  void TearDown() override {
    program.reset();
    NewProgramServices() = saved_;
    CSettingsTree::delete_tree_nodes(&GetSettingsTree());
    RegistryReset();
    std::system(("rm -rf " + dir_).c_str());
  }
  template <class T>
  void RegisterMissing(int type) {
    std::unique_ptr<CVTXcommand> probe(CreateCommandByType(program.get(), type, nullptr));
    if (!probe) RegisterCommandClass<T>(type);
  }
  void SetNumber(const CString& section, const CString& key, double value) {
    auto* s = new CSetting(section, key, value, SETTING_DOUBLE, TRUE, FALSE);
    s->m_dValue[0] = value;
    s->m_bStored[0] = true;
    ASSERT_TRUE(GetSettingsTree().insert(s)) << key.ToUtf8();
  }
  void SetInt(const CString& section, const CString& key, int value) {
    auto* s = new CSetting(section, key, value, SETTING_INT, TRUE, FALSE);
    s->m_nValue[0] = value;
    s->m_bStored[0] = true;
    ASSERT_TRUE(GetSettingsTree().insert(s)) << key.ToUtf8();
  }
  std::vector<int> Types() const {
    std::vector<int> out;
    for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext()) out.push_back(c->type());
    return out;
  }
  CVTXcommand* Find(int type) const {
    for (CVTXcommand* c = program->GetFirstCommand(); c; c = c->GetNext())
      if (c->type() == type) return c;
    return nullptr;
  }
  std::string dir_;
  CNewProgramServices saved_;
  std::unique_ptr<CVTXpart_program> program;
};

double Field(CVTXcommand* c, int type, LONG index = 0) {
  CString text;
  int number = 0;
  std::unique_ptr<D_TYPES::D_TYPE2> d(c->get_data(static_cast<D_TYPES::D_TYPE>(type), index, text, number));
  if (auto* v = dynamic_cast<D_TYPES::D_TYPEDouble*>(d.get())) return v->GetValue();
  return d ? number : std::nan("");
}

TEST_F(NewProgramCommandsTest, DefaultSettingsGiveTheShortProgram) {
  program->CurrentLearnArm = 2;
  CModalSettingsBase* e = program->ActiveSettings;
  ASSERT_NE(e, nullptr);
  InsertNewProgramCommands(program.get());

  // Without a format, dimensions print every column; the default column order is not
  // that, so the new program states its format.
  EXPECT_EQ(Types(), (std::vector<int>{1, 19, 103, 180, 61}));
  EXPECT_EQ(program->GetFirstCommand()->get_id(0, 0), S_SRC_STARTUP);
  EXPECT_EQ(Field(Find(103), 58), 1);  // MODE with its defaults: MANUAL
  for (int i = 1; i <= 5; ++i) EXPECT_NE(Field(Find(180), 182, i), 7) << i;  // 5 headings
  EXPECT_EQ(Field(Find(180), 182, 6), 7);
  // The learn arm, the alignment and the execute mode are put back.
  EXPECT_EQ(program->CurrentLearnArm, 2);
  EXPECT_EQ(e->CurrentAlignment, nullptr);
  EXPECT_EQ(e->ExecuteMode, 0);
}

// One setting changed at a time: which command it adds and its value (program units).
TEST_F(NewProgramCommandsTest, SettingsThatDifferFromTheDefaultsAddTheirCommands) {
  struct Case {
    const char* what;
    UINT key;             // resource of the key in section 3108, or 0 for a literal
    const wchar_t* name;  // the literal key
    double setting;
    double inchFactor;
    DWORD options;
    int type;             // 0: no command expected
    int field;
    double value;
  };
  const Case cases[] = {
      {"prehit default", 3093, nullptr, 2.54, 25.4, 0, 0, 0, 0},
      {"prehit 3 mm", 3093, nullptr, 3.0, 25.4, 0, 100, 155, 3.0},
      {"prehit 3 mm in inches", 3093, nullptr, 3.0, 1.0, 0, 100, 155, static_cast<float>(3.0 / 25.4)},
      {"prehit 0 is the default", 3093, nullptr, 0.0, 25.4, 0, 0, 0, 0},
      {"retract 5 mm", 3094, nullptr, 5.0, 25.4, 0, 101, 155, 5.0},
      {"check 1.5 mm", 3090, nullptr, 1.5, 25.4, 0, 102, 155, 1.5},
      {"negative check", 3090, nullptr, -2.0, 25.4, 0, 0, 0, 0},
      {"move speed limited", 3091, nullptr, 150, 25.4, 0, 45, 95, 100},
      {"move speed unlimited", 3091, nullptr, 150, 25.4, kSpeedLimitsLifted, 45, 95, 150},
      {"move speed default", 3091, nullptr, 20, 25.4, 0, 0, 0, 0},
      {"touch speed limited", 3092, nullptr, 30, 25.4, 0, 46, 96, 20},
      {"touch speed unlimited", 3092, nullptr, 30, 25.4, kSpeedLimitsLifted, 46, 96, 30},
      {"scan speed 0 is the default", 0, L"ScanSpeedPercentage", 0, 25.4, 0, 0, 0, 0},
      {"scan speed 50", 0, L"ScanSpeedPercentage", 50, 25.4, 0, 47, 97, 50},
      {"manual retract above 20", 3021, nullptr, 30, 25.4, 0, 117, 176, 20},
      {"manual retract 5 mm", 3021, nullptr, 5, 25.4, 0, 117, 176, 5},
  };
  const std::vector<int> shortProgram{1, 19, 103, 180, 61};
  for (const auto& k : cases) {
    TearDown();
    SetUp();
    program->InchFactor = k.inchFactor;
    program->SetupOptions = (program->SetupOptions & ~kSpeedLimitsLifted) | k.options;
    SetNumber(Res(3108), k.key ? Res(k.key) : CString(k.name), k.setting);
    InsertNewProgramCommands(program.get());
    std::vector<int> expected = shortProgram;
    if (k.type) expected.insert(expected.begin() + 3, k.type);
    EXPECT_EQ(Types(), expected) << k.what;
    if (k.type && Find(k.type)) EXPECT_NEAR(Field(Find(k.type), k.field), k.value, 1e-5) << k.what;
  }
}

TEST_F(NewProgramCommandsTest, SwitchesAddFlyModeAnd132Columns) {
  SetInt(Res(3020), L"FlyMode", 1);
  SetInt(Res(3108), Res(3097), 1);
  InsertNewProgramCommands(program.get());
  EXPECT_EQ(Types(), (std::vector<int>{1, 19, 103, 168, 180, 181, 61}));
  EXPECT_EQ(Field(Find(168), 246), 1);
  EXPECT_EQ(Field(Find(181), 244), 1);
  EXPECT_TRUE(Find(181)->bit(1));  // MARKED
}

// The column order: all zero is the default order, an old six-column order gains the
// deviation angle, and a format equal to "no format" is left out unless an attribute
// differs from the default.
TEST_F(NewProgramCommandsTest, DimensionFormatFromTheColumnOrder) {
  struct Case {
    const char* what;
    std::vector<int> order;
    int showHeadings;
    bool inserted;
    std::vector<int> headings;  // toggle items of the seven heading fields
  };
  const Case cases[] = {
      {"all zero", {0, 0, 0, 0, 0, 0, 0}, 1, true, {0, 1, 2, 4, 5, 7, 7}},
      {"old six columns", {1, 2, 3, 4, 5, 6, 0}, 1, false, {}},
      {"every column", {1, 2, 3, 4, 5, 7, 6}, 1, false, {}},
      {"every column without headings", {1, 2, 3, 4, 5, 7, 6}, 0, true, {0, 1, 2, 3, 4, 6, 5}},
      {"measured first", {3, 1, 0, 0, 0, 0, 0}, 1, true, {2, 0, 7, 7, 7, 7, 7}},
  };
  for (const auto& k : cases) {
    TearDown();
    SetUp();
    const CString section = Res(3173, L"DimensionFormat");
    for (int i = 0; i < 7; ++i) {
      CString key;
      key.Format(Res(3104).GetString(), i);
      SetInt(section, key, k.order[static_cast<size_t>(i)]);
    }
    SetInt(section, Res(3095), k.showHeadings);
    InsertNewProgramCommands(program.get());
    CVTXcommand* f = Find(180);
    ASSERT_EQ(f != nullptr, k.inserted) << k.what;
    if (!f) continue;
    EXPECT_EQ(Field(f, 179), k.showHeadings ? 2 : 6) << k.what;
    for (int i = 1; i <= 7; ++i)
      EXPECT_EQ(Field(f, 182, i), k.headings[static_cast<size_t>(i - 1)]) << k.what << " heading " << i;
  }
}

TEST_F(NewProgramCommandsTest, LoadProbeIsLeftOutOnlyForAnOnlineMachineOfKind2) {
  struct Case { int online; int kind; bool loadProbe; };
  for (const auto& k : {Case{0, 2, true}, Case{1, 2, false}, Case{1, 1, true}}) {
    TearDown();
    SetUp();
    static int kind = 0;
    kind = k.kind;
    NewProgramServices().MachineKindIs = [](CVTXpart_program*, int asked) { return asked == kind; };
    program->Online = k.online;
    InsertNewProgramCommands(program.get());
    EXPECT_EQ(Find(61) != nullptr, k.loadProbe) << k.online << "/" << k.kind;
  }
}

TEST_F(NewProgramCommandsTest, StartupAlignmentBlockIsAppended) {
  CModalSettingsBase* e = program->ActiveSettings;
  e->ExecuteMode = 2;  // the block leaves the settings learning
  InsertStartupAlignment(program.get());
  InsertStartupAlignment(program.get());
  EXPECT_EQ(Types(), (std::vector<int>{1, 19, 1, 19}));
  EXPECT_EQ(program->GetFirstCommand()->get_id(0, 0), S_SRC_STARTUP);
  EXPECT_EQ(e->CurrentAlignment, nullptr);
  EXPECT_EQ(e->ExecuteMode, 0);
  EXPECT_EQ(program->CurrentLearnArm, 1);
}

// Distances before the first header stay; each header with a unit-change bit sets the
// factor for the commands after it and loses the bit; a header without one ends the walk.
TEST_F(NewProgramCommandsTest, RescaleFollowsTheProgramHeaders) {
  auto add = [this](CVTXcommand* c) {
    EXPECT_EQ(c->InsertAtEnd(0, 0), 0);
    return c;
  };
  auto value = [this, &add](int type, double v) {
    CVTXcommand* c = CreateCommandByType(program.get(), type, nullptr);
    CString text;
    text.Format(L"%.17g", v);
    c->read_text(text, static_cast<D_TYPES::D_TYPE>(155), 0);
    return add(c);
  };
  auto header = [this, &add](DWORD flags) {
    auto* h = new CVTXFile_Header(program.get());
    h->SetHeaderFlags(flags | 0x100, 1);
    add(h);
    return h;
  };
  CVTXcommand* before = value(100, 1.0);
  CVTXFile_Header* toInch = header(4);
  CVTXcommand* prehit = value(100, 25.4);
  CVTXcommand* retract = value(101, 50.8);
  CVTXcommand* check = value(102, 2.54);
  CVTXFile_Header* toMm = header(2);
  CVTXcommand* back = value(100, 1.0);
  CVTXFile_Header* plain = header(0);
  CVTXcommand* after = value(100, 7.0);

  RescaleDistanceCommands(program.get());
  struct Case { CVTXcommand* c; double expected; };
  const Case cases[] = {{before, 1.0},   {prehit, 1.0}, {retract, 2.0}, {check, 0.1},
                        {back, 25.4},    {after, 7.0}};
  for (const auto& k : cases) EXPECT_NEAR(Field(k.c, 155), k.expected, 1e-6) << k.c->type();
  EXPECT_EQ(toInch->GetHeaderFlags(), 0x100u);
  EXPECT_EQ(toMm->GetHeaderFlags(), 0x100u);
  EXPECT_EQ(plain->GetHeaderFlags(), 0x100u);
}

}  // namespace
