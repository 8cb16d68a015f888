#include "core/files/File_Header.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/command/CommandTypeRegistry.h"
#include "core/command/tests/ArchiveBytes.h"
#include "core/files/ProgramFileServices.h"
#include "core/program/part_program.h"
#include "core/program/tests/RecordingTextSink.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CException.h"
#include "platform/afx/CStringList.h"

namespace {

using command_tests::Bytes;

D_TYPES::D_TYPE Field(int code) { return static_cast<D_TYPES::D_TYPE>(code); }

CString Repeat(wchar_t c, int n) {
  CString s;
  for (int i = 0; i < n; ++i) s += c;
  return s;
}

class FileHeaderTest : public ::testing::Test {
 protected:
  CVTXpart_program program;
};

TEST_F(FileHeaderTest, FactoryMakesAHeaderNamedAfterTheProgram) {
  program.Name = L"BRACKET.";
  std::unique_ptr<CVTXcommand> c(CreateCommandByType(&program, 12345, nullptr));
  auto* h = dynamic_cast<CVTXFile_Header*>(c.get());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetProgramFileName(), CString(L"BRACKET.PRG"));
  EXPECT_EQ(h->GetStatsCount(), 1);
  EXPECT_EQ(h->get_id(0, 0), CString(L"FILEHEDR"));
  EXPECT_EQ(h->get_help_context(), 673u);
  EXPECT_EQ(h->GetImageNumber(), 119u);
}

// The record by schema: the texts' width and character size, the statistics count
// correction of old files and the carriage definitions.
TEST_F(FileHeaderTest, RecordFollowsTheProgramSchema) {
  struct Case {
    int schema;
    size_t textBytes;    // the three fixed-width texts together
    LONG countRead;      // a stored count of 7 reads back as
    bool carriages;
  } cases[] = {
      {300, (2 + 31) * 2 + (2 + 21), 8, false},
      {400, (2 + 31) * 2 + (2 + 21), 7, false},
      {420, (2 + 31) * 2 + (2 + 21), 8, false},
      {500, (2 + 31) * 2 + (2 + 21), 7, false},
      {746, (2 + 261 * 2) * 3, 7, false},
      {900, (2 + 261) * 3, 7, false},
      {2000, (2 + 261 * 2) * 3, 7, false},
      {2039, (2 + 261 * 2) * 3, 7, true},
  };
  program.MultipleArms = 1;
  program.SetArmEnabled(2, 1);
  for (const Case& c : cases) {
    program.SchemaNumber = c.schema;
    CVTXFile_Header stored(&program, L"BRACKET", L"REV B", L"SN7");
    stored.SetStatsCount(7);
    stored.SetUnits(1);
    stored.SetCarriageDefinition(1, L"C1");
    stored.SetCarriageDefinition(2, L"C2");
    const Bytes bytes = command_tests::Store(stored);
    const size_t fixed = c.textBytes + 4 + 4 + (4 + 2 * (program.Name.GetLength() + 3)) + 4;
    EXPECT_EQ(bytes.size(), fixed + (c.carriages ? 4 + 2 * (4 + 4) : 0)) << c.schema;

    CVTXFile_Header loaded(&program);
    command_tests::Load(loaded, bytes);
    EXPECT_EQ(loaded.GetPartName(), CString(L"BRACKET")) << c.schema;
    EXPECT_EQ(loaded.GetRevisionNumber(), CString(L"REV B")) << c.schema;
    EXPECT_EQ(loaded.GetSerialNumber(), CString(L"SN7")) << c.schema;
    EXPECT_EQ(loaded.GetUnits(), 1) << c.schema;
    EXPECT_EQ(loaded.GetStatsCount(), c.countRead) << c.schema;
    EXPECT_EQ(loaded.GetCarriageDefinition(2), c.carriages ? CString(L"C2") : CString()) << c.schema;
  }
}

TEST_F(FileHeaderTest, DamagedRecordsAreRefused) {
  program.SchemaNumber = 2039;
  CVTXFile_Header stored(&program, L"BRACKET", L"REV B", L"SN7");
  const Bytes good = command_tests::Store(stored);
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"text longer than its width", good},
      {"truncated record", Bytes(good.begin(), good.begin() + 100)},
      {"carriage count above four", good},
  };
  cases[0].bytes[0] = 0x05, cases[0].bytes[1] = 0x01;  // 261 characters
  const size_t count = good.size() - 4;
  cases[2].bytes[count] = 5;
  for (const Case& c : cases) {
    CVTXFile_Header loaded(&program);
    bool failed = false;
    try {
      command_tests::Load(loaded, c.bytes);
    } catch (CException* e) {
      e->Delete();
      failed = true;
    }
    EXPECT_TRUE(failed) << c.what;
  }
}

TEST_F(FileHeaderTest, HeaderOnlyRecordHoldsTheTextsAlone) {
  program.SchemaNumber = 2039;
  CVTXFile_Header stored(&program, L"A", L"B", L"C");
  global_HeaderOnly = 1;
  const Bytes bytes = command_tests::Store(stored);
  global_HeaderOnly = 0;
  EXPECT_EQ(bytes.size(), (2 + 261 * 2) * 3u);
}

TEST_F(FileHeaderTest, WritesTheProgramNameButNotTheAutoSaveName) {
  program.SchemaNumber = 2039;
  program.Name = L"OLD.";
  CVTXFile_Header header(&program);
  program.Name = L"NEW.";
  command_tests::Store(header);
  EXPECT_EQ(header.GetProgramFileName(), CString(L"NEW.PRG"));

  program.AutoSaveInProgress = 1;
  program.Name = CVTXpart_program::GetAutoSaveFileName(L"NEW.");
  const Bytes bytes = command_tests::Store(header);
  program.AutoSaveInProgress = 0;
  EXPECT_EQ(header.GetProgramFileName(), CString(L"NEW.PRG"));
  program.Name = L".";
  CVTXFile_Header loaded(&program);
  command_tests::Load(loaded, bytes);
  EXPECT_EQ(loaded.GetProgramFileName(), CString(L"NEW.PRG"));
}

TEST_F(FileHeaderTest, CarriageCountFollowsTheArmFlags) {
  program.SchemaNumber = 2039;
  program.ArmEnabled[0] = 0;
  EXPECT_EQ(CVTXFile_Header::CountActiveArms(&program), 0);
  CVTXFile_Header header(&program);
  header.SetCarriageDefinition(1, L"C1");
  const Bytes bytes = command_tests::Store(header);
  EXPECT_EQ(bytes[bytes.size() - 4], 0);
  program.ArmEnabled[0] = 1;
  program.MultipleArms = 1;
  program.SetArmEnabled(3, 1);
  EXPECT_EQ(CVTXFile_Header::CountActiveArms(&program), 1);
}

TEST_F(FileHeaderTest, EditedFieldsReachTheProgram) {
  auto* header = new CVTXFile_Header(&program);
  header->InsertAtEnd(0, 0);
  struct Case {
    int field;
    CString text;
    CString partName;
    LONG count;
  } cases[] = {
      {191, Repeat(L'x', 300), Repeat(L'x', 260), 1},
      {194, L"42", Repeat(L'x', 260), 42},
      {194, L"abc", Repeat(L'x', 260), 0},
      {191, L"WING", L"WING", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(header->read_text(c.text, Field(c.field), 0), nullptr);
    EXPECT_EQ(header->GetPartName(), c.partName) << c.field;
    EXPECT_EQ(program.GetPartName(), c.partName) << c.field;
    EXPECT_EQ(header->GetStatsCount(), c.count) << c.field;
    EXPECT_EQ(program.GetStatsCount(), c.count) << c.field;
  }
  header->read_text(L"REV C", Field(192), 0);
  header->read_text(L"SN 9", Field(193), 0);
  CHeaderTexts texts;
  ASSERT_EQ(GetOpenProgramHeader(&program, texts), 1);
  EXPECT_EQ(texts.RevisionNumber, CString(L"REV C"));
  EXPECT_EQ(texts.SerialNumber, CString(L"SN 9"));

  CString text;
  int value = 0;
  std::unique_ptr<D_TYPES::D_TYPE2> count(header->get_data(Field(194), 0, text, value));
  ASSERT_NE(dynamic_cast<D_TYPES::D_TYPELong*>(count.get()), nullptr);
}

TEST_F(FileHeaderTest, CommandTextAndTypedText) {
  command_tests::RecordingTextSink sink;
  program.EditWindow = &sink;
  program.DisplayState = 0x1;
  CVTXFile_Header header(&program);
  header.create_text(4);
  program.EditWindow = nullptr;
  ASSERT_EQ(sink.lines.size(), 1u);
  const auto& fields = sink.lines[0];
  ASSERT_EQ(fields.size(), 9u);
  const int codes[] = {191, 192, 193, 194};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fields[2 * i + 1].type, codes[i]);
    EXPECT_EQ(fields[2 * i + 1].kind, i == 3 ? 2 : 1);
  }
  EXPECT_EQ(fields[0].text, S_ES_PART_NAME_COL);
  EXPECT_EQ(fields[7].text, CString(L"1"));
  EXPECT_EQ(fields[8].text, CString(L" "));

  CStringList tokens;
  for (const wchar_t* t : {L"PART NAME", L"BRACKET", L"REV", L"B", L"SERIAL", L"7"}) tokens.AddTail(t);
  EXPECT_EQ(header.postin(4, &tokens, nullptr), 0);
  EXPECT_EQ(header.GetPartName(), CString(L"BRACKET"));
  EXPECT_EQ(header.GetRevisionNumber(), CString(L"B"));
  EXPECT_EQ(header.GetSerialNumber(), CString(L"7"));
}

TEST(ProgramFileServices, DisplayNameAndMissingHeader) {
  CString text;
  ProgramDisplayName(L"/data/parts/Block.prg", text, 0);
  EXPECT_EQ(text, CString(L" \\ Block.PRG"));
  CVTXpart_program program;
  CHeaderTexts texts;
  int units = 5;
  EXPECT_EQ(GetOpenProgramHeader(&program, texts), 0);
  EXPECT_EQ(GetHeaderUnits(&program, 0, units), 0);
  EXPECT_EQ(units, 5);
}

}  // namespace
