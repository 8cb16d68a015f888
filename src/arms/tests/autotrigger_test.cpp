#include "arms/autotrigger.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <vector>

#include "core/command/CommandTypeRegistry.h"
#include "core/program/CommandTextSink.h"
#include "core/command/tests/ArchiveBytes.h"
#include "core/program/MachineRequestBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"

namespace {

TEST(AutoTriggerCommand, FactoryMakesTheCommandOfType116) {
  CVTXpart_program program;
  std::unique_ptr<CVTXcommand> c(CreateCommandByType(&program, 116, nullptr));
  ASSERT_NE(dynamic_cast<CVTXautotrigger*>(c.get()), nullptr);
  EXPECT_EQ(c->type(), 116);
}

TEST(AutoTriggerCommand, StoresAndLoadsItsValuesByProgramSchema) {
  CVTXpart_program program;
  CVTXautotrigger stored(&program, CBitVector(), 1, 0, 5.25);
  struct Case {
    int schema;
    double zone;  // a program before schema 356 holds no zone: the constructed one stays
  } cases[] = {{356, 5.25}, {3091, 5.25}, {355, 0.5}};
  for (const Case& c : cases) {
    program.SchemaNumber = c.schema;
    CVTXautotrigger loaded(&program, CBitVector(), 0, 1, 0.5);
    command_tests::Bytes input = command_tests::Store(stored);
    if (c.schema < 356) input.resize(input.size() - sizeof(double));
    command_tests::Load(loaded, input);
    EXPECT_EQ(loaded.GetAutoTrigger(), 1) << c.schema;
    EXPECT_EQ(loaded.GetBeeping(), 0) << c.schema;
    EXPECT_DOUBLE_EQ(loaded.GetZone(), c.zone) << c.schema;
  }
}

TEST(AutoTriggerCommand, ExecutingSetsTheCurrentExecuteList) {
  CVTXpart_program program;
  CModalSettingsBase* e = program.ActiveSettings;
  ASSERT_NE(e, nullptr);
  e->AutoTriggerBeep = 1;
  CVTXautotrigger command(&program, CBitVector(), 1, 0, 5.0);
  EXPECT_EQ(command.executeprivate(0, 0), 0);
  EXPECT_EQ(e->AutoTriggerOn, 1);
  EXPECT_EQ(e->AutoTriggerBeep, 0);
  EXPECT_DOUBLE_EQ(e->AutoTriggerDist, 5.0);
}

TEST(AutoTriggerCommand, SwitchesAndEditedFields) {
  CVTXpart_program program;
  CVTXautotrigger command(&program, CBitVector(), 7, -2, 0.0);
  EXPECT_EQ(command.GetAutoTrigger(), 1);
  EXPECT_EQ(command.GetBeeping(), 1);
  command.SetBeeping(7);
  EXPECT_EQ(command.GetBeeping(), 1);
  command.SetAutoTrigger(0);
  EXPECT_EQ(command.GetAutoTrigger(), 0);

  struct Case {
    int type;
    const wchar_t* text;
    int autoTrigger, beeping;
    double zone;
  } cases[] = {
      {294, L" 1", 1, 1, 0.0},
      {295, L"0", 1, 0, 0.0},
      {295, L"on", 1, 0, 0.0},                                   // not a number: unchanged
      {298, L"1.23456789", 1, 0, static_cast<double>(1.23456789f)},  // single precision
      {298, L"x", 1, 0, static_cast<double>(1.23456789f)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(command.read_text(c.text, static_cast<D_TYPES::D_TYPE>(c.type), 0), nullptr);
    EXPECT_EQ(command.GetAutoTrigger(), c.autoTrigger) << c.type << " " << c.text;
    EXPECT_EQ(command.GetBeeping(), c.beeping) << c.type << " " << c.text;
    EXPECT_DOUBLE_EQ(command.GetZone(), c.zone) << c.type << " " << c.text;
  }
}

// Records the fields of the command text.
class FieldRecorder : public CCommandTextSink {
 public:
  struct Field {
    CString text;
    int kind, typeCode;
  };
  int NewCommand(CVTXcommand*) override { return 1; }
  LONGLONG AddField(const wchar_t* text, int, int kind, void*, int typeCode, int) override {
    fields.push_back({text, kind, typeCode});
    return static_cast<LONGLONG>(fields.size());
  }
  int NewLine() override { return 1; }
  int EndCommand() override { return 1; }
  std::vector<Field> fields;
};

TEST(AutoTriggerCommand, TextShowsBothSwitchesAndTheZone) {
  CVTXpart_program program;
  FieldRecorder sink;
  program.EditWindow = &sink;
  CVTXautotrigger command(&program, CBitVector(), 1, 0, 5.0);
  command.create_text(0);
  program.EditWindow = nullptr;
  ASSERT_EQ(sink.fields.size(), 6u);
  const int kinds[] = {0, 6, 0, 5, 0, 2};  // toggles show item 5 + n of their list
  const int types[] = {0, 294, 0, 295, 0, 298};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(sink.fields[i].kind, kinds[i]) << i;
    EXPECT_EQ(sink.fields[i].typeCode, types[i]) << i;
  }
  EXPECT_DOUBLE_EQ(std::wcstod(sink.fields[5].text.GetString(), nullptr), 5.0);
}

class QueuedRequest : public CMachineRequestBase {
 public:
  int GetType() const override { return REQ_MANUAL_HIT; }
  void Execute() override {}
  void StorePoint(double, double, double, double, double, double) override {}
};

TEST(AutoTriggerCommand, ReadyOnceTheRequestQueueIsEmpty) {
  CVTXpart_program program;
  CModalSettingsBase* e = program.ActiveSettings;
  ASSERT_NE(e, nullptr);
  CVTXautotrigger command(&program, CBitVector(), 1, 1, 1.0);
  EXPECT_EQ(command.is_ready(), 1);
  e->AppendRequest(new QueuedRequest);  // owned by the queue
  EXPECT_EQ(command.is_ready(), 0);
  e->DeleteAllRequests();
  EXPECT_EQ(command.is_ready(), 1);
}

}  // namespace
