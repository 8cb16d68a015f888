#include "ZELOS/col132.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/tests/ArchiveBytes.h"
#include "core/program/tests/RecordingTextSink.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"
#include "platform/win/TestEventLoop.h"

namespace {
using command_tests::Load;
using command_tests::Store;

class Col132Test : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureEventLoopApplication();
    program = std::make_unique<CVTXpart_program>(L"col132.PRG");
  }
  std::unique_ptr<CVTXpart_program> program;
};

TEST_F(Col132Test, KeepsItsSwitchInTheFile) {
  std::unique_ptr<CVTXcommand> made(CreateCommandByType(program.get(), 181, nullptr));
  ASSERT_NE(dynamic_cast<CVTXcol132*>(made.get()), nullptr);
  const size_t base = Store(*std::make_unique<CVTXcommand>(program.get())).size();
  for (int on : {0, 1}) {
    CVTXcol132 c(program.get(), CBitVector(), on);
    const auto bytes = Store(c);
    EXPECT_EQ(bytes.size(), base + 4);
    CVTXcol132 back(program.get(), CBitVector(), 1 - on);
    Load(back, bytes);
    EXPECT_EQ(back.m_on, on);
  }
}

TEST_F(Col132Test, EditingTurnsItOnForAnyNonZeroNumber) {
  CVTXcol132 c(program.get());
  struct Case { const wchar_t* text; int on; };
  for (const auto& k : {Case{L"2", 1}, Case{L"0", 0}, Case{L"1", 1}, Case{L"x", 0}}) {
    c.read_text(k.text, static_cast<D_TYPES::D_TYPE>(244), 0);
    EXPECT_EQ(c.m_on, k.on) << CString(k.text).ToUtf8();
  }
}

TEST_F(Col132Test, ReportTextWritesNothingButTheListStillRecordsIt) {
  command_tests::RecordingTextSink sink;
  program->EditWindow = &sink;
  auto* e = CModalSettings::Current(program.get());
  {
    CVTXcol132 c(program.get(), CBitVector(), 1);
    program->DisplayState = 0;
    c.create_text(4);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.Line(0), S_ES_132COLUMN_FS + S_ES_ON);
    sink.lines.clear();
    e->m_pCol132 = nullptr;
    program->DisplayState = 0x40;
    c.create_text(4);
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(e->m_pCol132, &c);
  }
  EXPECT_EQ(e->m_pCol132, nullptr);
  program->EditWindow = nullptr;
}

}  // namespace
