// The program files and FILE commands acting in the program started headless, through
// the real providers of the settings, the program-file storage and the messages.
#include "SOURCE/testing/HeadlessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/command/CommandFlags.h"
#include "core/files/File_Header.h"
#include "core/files/ProgramFileServices.h"
#include "core/files/ProgramPreviewReader.h"
#include "core/files/RiruFileIO.h"
#include "core/files/file_io_object.h"
#include "core/program/part_program.h"
#include "core/program/tests/TempDir.h"

namespace {

class ProgramFilesHeadless : public HeadlessAppTest {
 protected:
  TempDir dir;
};

TEST_F(ProgramFilesHeadless, ASavedProgramOpensWithItsHeader) {
  const CString file = dir.WPath("BRACKET.PRG");
  {
    CVTXpart_program program(file);
    auto* header = new CVTXFile_Header(&program, L"BRACKET", L"REV B", L"SN 7");
    header->InsertAtEnd(0, 0);
    header->SetStatsCount(12);
    auto* command = new CVTXfile_io_object(&program);  // a program of the header alone is never written
    command->Operation = CVTXfile_io_object::FIO_WRITE_LINE;
    command->SourceExpression = L"hello";
    command->InsertAtEnd(0, 0);
    auto* riru = new CVTXRIRUFileIO(&program);
    riru->Direction = CVTXRIRUFileIO::DIRECTION_WRITE;
    riru->AddItem(L"X", 8, 3);
    riru->InsertAtEnd(0, 0);
    program.FileSchema = global_VTXSCHEMA;
    program.SaveAsSchemaChosen = 1;
    int result = 0;
    ASSERT_EQ(program.Serialize(result, 0, 0, 0, nullptr), 1);
  }
  CVTXpart_program reader;
  CHeaderTexts texts;
  ASSERT_EQ(ReadHeaderTextsFromFile(&reader, file, texts), 1);
  EXPECT_EQ(texts.PartName, CString(L"BRACKET"));
  EXPECT_EQ(texts.SerialNumber, CString(L"SN 7"));
  EXPECT_EQ(texts.ProgramFileName, CString(L"BRACKET.PRG"));

  CVTXpart_program opened(file);
  ASSERT_EQ(opened.LoadProgram(file), 1) << opened.LastFileError.ToUtf8();
  EXPECT_EQ(opened.GetPartName(), CString(L"BRACKET"));
  EXPECT_EQ(opened.GetRevisionNumber(), CString(L"REV B"));
  EXPECT_EQ(opened.GetStatsCount(), 12);
  auto* command = dynamic_cast<CVTXfile_io_object*>(opened.FirstCommand->GetNext());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->SourceExpression, CString(L"hello"));
  auto* riru = dynamic_cast<CVTXRIRUFileIO*>(command->GetNext());
  ASSERT_NE(riru, nullptr);
  EXPECT_EQ(riru->Direction, CVTXRIRUFileIO::DIRECTION_WRITE);
  ASSERT_EQ(riru->GetItemCount(), 1);
  EXPECT_EQ(riru->FieldWidths[0], 8u);
  EXPECT_EQ(riru->DigitCounts[0], 3u);

  // The open dialog's preview: the version is read, and this file holds no picture.
  int version = 0;
  DWORD size = 0;
  std::vector<BYTE> picture;
  ReadProgramPreview(1, version, file, 1, 96, 96, size, picture);
  EXPECT_EQ(version, global_VTXSCHEMA);
  EXPECT_TRUE(picture.empty());
}

TEST_F(ProgramFilesHeadless, FileCommandsWorkOnFilesInAFolder) {
  CVTXpart_program program(dir.WPath("P.PRG"));
  auto run = [&](int operation, const CString& name, const CString& second, const CString& text) {
    CVTXfile_io_object c(&program);
    c.Operation = operation;
    c.FileName = name;
    c.SecondFileName = second;
    c.SourceExpression = text;
    c.OpenMode = CVTXfile_io_object::MODE_WRITE;
    c.FailIfExists = 0;
    c.sbit(MARKED, 1);
    c.executeprivate(0, 0);
  };
  using F = CVTXfile_io_object;
  run(F::FIO_OPEN, L"out.txt", CString(), CString());  // a bare name lives beside the program
  run(F::FIO_WRITE_LINE, CString(), CString(), L"first");
  run(F::FIO_WRITE_BLOCK, CString(), CString(), L"second");
  {
    CVTXRIRUFileIO riru(&program);
    riru.Direction = CVTXRIRUFileIO::DIRECTION_WRITE;
    riru.FilePointerName = L"FPTR";
    riru.AddItem(L",third");
    riru.sbit(MARKED, 1);
    riru.executeprivate(0, 0);
  }
  run(F::FIO_CLOSE, CString(), CString(), CString());
  run(F::FIO_COPY, dir.WPath("out.txt"), dir.WPath("copy.txt"), CString());
  run(F::FIO_MOVE, dir.WPath("copy.txt"), dir.WPath("moved.txt"), CString());
  run(F::FIO_DELETE, dir.WPath("out.txt"), CString(), CString());
  EXPECT_FALSE(dir.Exists("out.txt"));
  EXPECT_FALSE(dir.Exists("copy.txt"));
  std::ifstream in(dir.Path("moved.txt"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "first\r\nsecond,third");
}

}  // namespace
