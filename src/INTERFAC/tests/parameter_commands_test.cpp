#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <memory>

#include "INTERFAC/MachineInterface.h"
#include "INTERFAC/ManRetract.h"
#include "INTERFAC/check.h"
#include "INTERFAC/fly_mode.h"
#include "INTERFAC/mode.h"
#include "INTERFAC/move_speed.h"
#include "INTERFAC/prehit.h"
#include "INTERFAC/retract.h"
#include "INTERFAC/scan_speed.h"
#include "INTERFAC/touch_speed.h"
#include "core/command/CommandTypeRegistry.h"
#include "core/command/DTypeInfo.h"
#include "core/command/tests/ArchiveBytes.h"
#include "core/program/tests/RecordingTextSink.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/program/NewProgramCommands.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"
#include "platform/win/TestEventLoop.h"

namespace {
using command_tests::Bytes;
using command_tests::Load;
using command_tests::Store;

constexpr DWORD kAbsoluteSpeeds = 0x100000;

class ParameterCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    program = std::make_unique<CVTXpart_program>(L"params.PRG");
  }
  std::unique_ptr<CVTXcommand> Make(int type) {
    return std::unique_ptr<CVTXcommand>(CreateCommandByType(program.get(), type, nullptr));
  }
  CModalSettings* Settings() { return CModalSettings::Current(program.get()); }
  std::unique_ptr<CVTXpart_program> program;
};

double Field(CVTXcommand& c, int fieldType) {
  CString text;
  int number = 0;
  std::unique_ptr<D_TYPES::D_TYPE2> d(c.get_data(static_cast<D_TYPES::D_TYPE>(fieldType), 0, text, number));
  auto* v = dynamic_cast<D_TYPES::D_TYPEDouble*>(d.get());
  return v ? v->GetValue() : std::nan("");
}

void Edit(CVTXcommand& c, int fieldType, const wchar_t* text) {
  c.read_text(text, static_cast<D_TYPES::D_TYPE>(fieldType), 0);
}

// One value of each command, written through its field: the factory makes the class,
// the program file keeps the value bit for bit after the base record, and executing it
// sets the execute list's member.
struct ValueCase {
  int type;
  int field;
  const wchar_t* text;
  size_t payload;  // bytes after the base record
  std::function<double(CModalSettings&)> member;
};

TEST_F(ParameterCommandsTest, ValueCommandsStoreLoadAndExecute) {
  program->InchFactor = 25.4;
  const ValueCase cases[] = {
      {100, 155, L"3.25", 4, [](CModalSettings& e) { return e.m_fPrehit; }},
      {101, 155, L"1.75", 4, [](CModalSettings& e) { return e.m_fRetract; }},
      {102, 155, L"0.5", 8, [](CModalSettings& e) { return e.m_fCheck; }},
      {45, 95, L"55.5", 4, [](CModalSettings& e) { return e.m_dMoveSpeed; }},
      {46, 96, L"7.25", 4, [](CModalSettings& e) { return e.m_dTouchSpeed; }},
      {47, 97, L"33", 4, [](CModalSettings& e) { return e.m_dScanSpeed; }},
      {117, 176, L"4.125", 8, [](CModalSettings& e) { return e.m_dManRetract; }},
  };
  const size_t base = Store(*std::make_unique<CVTXcommand>(program.get())).size();
  for (const auto& k : cases) {
    auto c = Make(k.type);
    ASSERT_NE(c, nullptr) << k.type;
    EXPECT_EQ(c->type(), k.type);
    Edit(*c, k.field, k.text);
    const double value = static_cast<float>(std::wcstod(k.text, nullptr));
    EXPECT_DOUBLE_EQ(Field(*c, k.field), value) << k.type;

    const Bytes bytes = Store(*c);
    EXPECT_EQ(bytes.size(), base + k.payload) << k.type;
    auto back = Make(k.type);
    Load(*back, bytes);
    EXPECT_DOUBLE_EQ(Field(*back, k.field), value) << k.type;
    const Bytes again = Store(*back);
    EXPECT_TRUE(std::equal(bytes.end() - k.payload, bytes.end(), again.end() - k.payload)) << k.type;

    back->executeprivate(1, 0);
    EXPECT_DOUBLE_EQ(k.member(*Settings()), value) << k.type;  // millimetre program: no conversion
  }
}

TEST_F(ParameterCommandsTest, FactoryDefaults) {
  CVTXprehit prehit(program.get());
  CVTXretract retract(program.get());
  CVTXscan_speed scan(program.get());
  CVTXmove_speed move(program.get());
  CVTXtouch_speed touch(program.get());
  CVTXmode mode(program.get());
  CVTXcheck check(program.get());
  EXPECT_EQ(prehit.m_value, 0.0f);
  EXPECT_EQ(retract.m_value, 0.0f);
  EXPECT_EQ(scan.m_value, 2.0f);
  EXPECT_EQ(move.m_speed, 20.0f);
  EXPECT_EQ(touch.m_speed, 2.0f);
  EXPECT_EQ(mode.m_mode, 1);      // MANUAL
  EXPECT_EQ(mode.m_riruMode, 2);  // MAN
  EXPECT_EQ(check.m_percent, 1.0f);  // a percent of 0 takes the setting's default
}

// Edited values: each command's own check, with and without absolute speeds.
TEST_F(ParameterCommandsTest, EditedValuesAreCheckedPerCommand) {
  struct Case {
    int type, field;
    const wchar_t* text;
    bool absolute;
    double expected;  // after an edit from the start value 5
  };
  const Case cases[] = {
      {100, 155, L"-1", false, 5},     // a negative prehit keeps the distance
      {100, 155, L"abc", false, 5},
      {101, 155, L"-1", false, -1},    // a retract is taken unchecked
      {102, 155, L"-1", false, 5},
      {47, 97, L"0", false, 5},        // scan speed lies in (0, 100]
      {47, 97, L"150", false, 5},
      {47, 97, L"150", true, 150},     // mm/s: no limit
      {45, 95, L"150", false, 5},
      {45, 95, L"100", false, 100},
      {45, 95, L"150", true, 150},
      {46, 96, L"25", false, 5},       // touch speed lies in (0, 20]
      {46, 96, L"25", true, 25},
      {117, 176, L"not a number", false, 0},
  };
  for (const auto& k : cases) {
    program->SetupOptions = k.absolute ? (program->SetupOptions | kAbsoluteSpeeds) : (program->SetupOptions & ~kAbsoluteSpeeds);
    auto c = Make(k.type);
    program->SetupOptions |= kAbsoluteSpeeds;
    Edit(*c, k.field, L"5");
    program->SetupOptions = k.absolute ? (program->SetupOptions | kAbsoluteSpeeds) : (program->SetupOptions & ~kAbsoluteSpeeds);
    Edit(*c, k.field, k.text);
    EXPECT_DOUBLE_EQ(Field(*c, k.field), k.expected) << k.type << " " << CString(k.text).ToUtf8();
  }
}

TEST_F(ParameterCommandsTest, ManualRetractIsKeptInMillimetres) {
  program->InchFactor = 1.0;  // inch program
  CVTXManRetract c(program.get(), CBitVector(), 0.5);
  c.executeprivate(0, 0);
  EXPECT_DOUBLE_EQ(Settings()->m_dManRetract, 12.7);
}

TEST_F(ParameterCommandsTest, ModeSetsTheExecutionModeAndKeepsItsRiruMode) {
  CVTXmode dcc(program.get(), CBitVector(), 0);
  EXPECT_EQ(dcc.m_riruMode, 0);
  dcc.executeprivate(0, 0);
  EXPECT_EQ(Settings()->m_nMode, 0);
  CVTXmode manual(program.get());
  manual.executeprivate(0, 0);
  EXPECT_EQ(Settings()->m_nMode, 1);

  // A file of schema 600 has no RIRU mode: MANUAL reads back as MAN.
  struct Case { int schema; int riruWritten; int riruRead; };
  const Case cases[] = {{600, 1, 2}, {606, 1, 2}, {607, 1, 1}, {global_VTXSCHEMA, 1, 1}};
  for (const auto& k : cases) {
    program->SchemaNumber = k.schema;
    CVTXmode c(program.get(), CBitVector(), 1);
    c.m_riruMode = k.riruWritten;
    CVTXmode back(program.get(), CBitVector(), 0);
    Load(back, Store(c));
    EXPECT_EQ(back.m_mode, 1) << k.schema;
    EXPECT_EQ(back.m_riruMode, k.riruRead) << k.schema;
  }
}

TEST_F(ParameterCommandsTest, CheckAndFlyModeFollowTheSchema) {
  // CHECK: the percent is read from schema 525 on; older files take the setting.
  struct CheckCase { int schema; float percent; };
  for (const auto& k : {CheckCase{524, 1.0f}, CheckCase{525, 7.5f}}) {
    program->SchemaNumber = k.schema;
    CVTXcheck c(program.get(), CBitVector(), 2.5f, 7.5f);
    CVTXcheck back(program.get());
    Load(back, Store(c));
    EXPECT_EQ(back.m_distance, 2.5f) << k.schema;
    EXPECT_EQ(back.m_percent, k.percent) << k.schema;
  }
  // FLY MODE: the switch is read above 337, the radius from 608 on.
  struct FlyCase { int schema; int on; double radius; };
  for (const auto& k : {FlyCase{337, 1, 9.0}, FlyCase{338, 0, 9.0}, FlyCase{608, 0, 4.5}}) {
    program->SchemaNumber = k.schema;
    CVTXfly_mode c(program.get(), CBitVector(), 0);
    c.m_radius = 4.5;
    CVTXfly_mode back(program.get());
    back.m_radius = 9.0;
    Load(back, Store(c));
    EXPECT_EQ(back.m_on, k.on) << k.schema;
    EXPECT_EQ(back.m_radius, k.radius) << k.schema;
  }
}

TEST_F(ParameterCommandsTest, FlyModeRadiusIsKeptInMillimetresByTheProgram) {
  program->InchFactor = 1.0;
  program->FlyRadius = 2.54;
  CVTXfly_mode c(program.get());
  EXPECT_EQ(c.m_on, 1);
  EXPECT_DOUBLE_EQ(c.m_radius, 0.1);
  Edit(c, 171, L"0.5");
  EXPECT_DOUBLE_EQ(program->FlyRadius, 12.7);
  Edit(c, 246, L"0");
  c.executeprivate(0, 0);
  EXPECT_EQ(Settings()->m_nFlyMode, 0);
}

TEST_F(ParameterCommandsTest, WritingTheTextAppliesTheValueOnlyWhileLearning) {
  CVTXprehit c(program.get(), CBitVector(), 1.5f);
  program->DisplayState |= 0x40;  // report text: nothing is written, the value still applies
  c.create_text(4);
  EXPECT_EQ(Settings()->m_fPrehit, 1.5f);
  Settings()->ExecuteMode = 1;
  CVTXprehit other(program.get(), CBitVector(), 2.5f);
  other.create_text(4);
  EXPECT_EQ(Settings()->m_fPrehit, 1.5f);
  Settings()->ExecuteMode = 0;
}

// The program text of a value command: its keyword and an editable value field, only
// while the filter shows machine settings and no report text is made.
TEST_F(ParameterCommandsTest, TextFollowsTheSettingsFilter) {
  command_tests::RecordingTextSink sink;
  program->EditWindow = &sink;
  CVTXprehit c(program.get(), CBitVector(), 2.5f);
  struct Case { DWORD filter; size_t lines; };
  for (const auto& k : {Case{0x800, 1}, Case{0, 0}, Case{0x800 | 0x40, 0}}) {
    sink.lines.clear();
    program->DisplayState = k.filter;
    c.create_text(4);
    ASSERT_EQ(sink.lines.size(), k.lines) << k.filter;
  }
  program->DisplayState = 0x800;
  sink.lines.clear();
  c.create_text(4);
  ASSERT_EQ(sink.lines.size(), 1u);
  ASSERT_EQ(sink.lines[0].size(), 2u);
  EXPECT_EQ(sink.lines[0][0].text, S_ES_PREHIT_FS + L" ");
  EXPECT_EQ(sink.lines[0][1].kind, 2);
  EXPECT_EQ(sink.lines[0][1].type, 155);
  EXPECT_DOUBLE_EQ(std::wcstod(sink.lines[0][1].text.GetString(), nullptr), 2.5);
  program->EditWindow = nullptr;
}

// The plain texts of a line before its value field, and the value it writes.
struct WrittenLine {
  CString head;
  double value = std::nan("");
};

WrittenLine LineOf(const command_tests::RecordingTextSink& sink) {
  WrittenLine w;
  if (sink.lines.size() != 1) return w;
  for (const auto& f : sink.lines[0]) {
    if (f.kind == 2) {
      w.value = std::wcstod(f.text.GetString(), nullptr);
      break;
    }
    w.head += f.text;
  }
  return w;
}

// A setting's line in the RIRU notation (mode 1) and in the command notation (mode 4):
// a probe distance as SNSET/<word>, a feed rate as FEDRAT/<kind>,<unit>, with a
// percentage written as a fraction. A number typed afterwards is read in the notation
// of the line last written.
TEST_F(ParameterCommandsTest, SettingLinesInBothNotations) {
  command_tests::RecordingTextSink sink;
  program->EditWindow = &sink;
  program->DisplayState = 0x800;
  struct Case {
    int type, field;
    bool absolute;
    int mode;
    CString head;
    double written;      // for the start value 5
    const wchar_t* typed;
    double read;
  };
  const Case cases[] = {
      {100, 155, false, 1, L"SNSET/APPRCH,", 5, L"2", 2},
      {101, 155, false, 1, L"SNSET/RETRCT,", 5, L"2", 2},
      {101, 155, false, 4, S_ES_RETRACT_FS + L" ", 5, L"2", 2},
      {45, 95, false, 1, L"FEDRAT/POSVEL,PCENT,", 0.05, L"0.25", 25},  // of the top speed
      {45, 95, true, 1, L"FEDRAT/POSVEL,MMPS,", 5, L"150", 150},
      {45, 95, false, 4, S_ES_MOVESPEED_FS + L" ", 5, L"0.25", 0.25},
      {46, 96, false, 1, L"FEDRAT/MESVEL,PCENT,", 0.25, L"0.5", 10},  // of the 20 percent rule
      {46, 96, false, 1, L"FEDRAT/MESVEL,PCENT,", 0.25, L"0", 5},  // refused: keeps the speed
      {46, 96, true, 1, L"FEDRAT/MESVEL,MMPS,", 5, L"30", 30},
      {46, 96, false, 4, S_ES_TOUCHSPEED_FS + L" ", 5, L"12", 12},
  };
  for (const auto& k : cases) {
    program->SetupOptions |= kAbsoluteSpeeds;
    auto c = Make(k.type);
    Edit(*c, k.field, L"5");
    if (!k.absolute) program->SetupOptions &= ~kAbsoluteSpeeds;
    sink.lines.clear();
    c->create_text(k.mode);
    const WrittenLine line = LineOf(sink);
    EXPECT_EQ(line.head, k.head) << k.type << "/" << k.mode;
    EXPECT_NEAR(line.value, k.written, 1e-9) << k.type << "/" << k.mode;
    Edit(*c, k.field, k.typed);
    EXPECT_NEAR(Field(*c, k.field), k.read, 1e-6) << k.type << "/" << k.mode << " " << CString(k.typed).ToUtf8();
  }
  program->EditWindow = nullptr;
}

// Each command describes its fields once per type, with their display formats.
TEST_F(ParameterCommandsTest, FieldsAreDescribedWithTheirFormats) {
  struct Case { int type, field, format; };
  const Case cases[] = {{100, 155, 2}, {101, 155, 2}, {102, 155, 2}, {102, 460, 2}, {45, 95, 2}, {46, 96, 2},
                        {47, 97, 2},   {117, 176, 2}, {103, 58, 5},  {168, 246, 5}, {168, 171, 2}};
  for (const auto& k : cases) {
    auto c = Make(k.type);
    DTypeInfoObjectList* list = c->GetDTypeInfoList();
    ASSERT_NE(list, nullptr) << k.type;
    EXPECT_EQ(list->CommandType(), k.type);
    EXPECT_NE(list->FindDType(static_cast<D_TYPES::D_TYPE>(k.field)), nullptr) << k.type << "/" << k.field;
    DTypeInfoFormat format;
    EXPECT_EQ(c->GetDTypeFormat(format, static_cast<D_TYPES::D_TYPE>(k.field), 0), 1) << k.type;
    EXPECT_EQ(format.decimals, k.format) << k.type << "/" << k.field;
    EXPECT_EQ(c->GetDTypeFormat(format, static_cast<D_TYPES::D_TYPE>(1), 0), 0) << k.type;
  }
}

// A new program asks the arm-1 machine for its kind words.
TEST_F(ParameterCommandsTest, MachineKindOfTheArm1Machine) {
  auto kindIs = NewProgramServices().MachineKindIs;
  ASSERT_NE(kindIs, nullptr);
  CMachineInterface* m = MachineInterfaceOf(program.get(), 1);
  ASSERT_NE(m, nullptr);
  struct Case { int arm, tracker; bool kind2; };
  for (const auto& k : {Case{0, 0, false}, Case{2, 0, true}, Case{0, 2, true}, Case{1, 3, false}}) {
    m->ArmKind = k.arm;
    m->TrackerKind = k.tracker;
    EXPECT_EQ(kindIs(program.get(), 2), k.kind2) << k.arm << "/" << k.tracker;
  }
}

}  // namespace
