// The RIRU form of the program header, the header lines of a RIRU export and of a run's
// RIRU output, and the definitions file written beside a RIRU export.
#include "core/files/File_Header.h"
#include "core/files/RiruDefinitionsFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/helpers/CommandText.h"
#include "core/program/PostOutFile.h"
#include "core/program/part_program.h"
#include "core/program/tests/RecordingTextSink.h"
#include "core/program/tests/TempDir.h"
#include "core/settings/ProgramSettings.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/vocabulary/VocabularyLoader.h"
#include "platform/afx/CStringList.h"
#include "suite/resources/ResourceLibrary.h"

namespace {

// Keeps each text line of a command apart.
struct LineSink : command_tests::RecordingTextSink {
  int NewLine() override {
    lines.emplace_back();
    return 1;
  }
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

class RiruHeaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("VTX_RESOURCE_DIR", VTX_SHIPPED_TABLES, 1);
    global_Inst_ResDLL = LoadResourceLibrary(L"RESOURCE.dll");
    AfxSetResourceHandle(global_Inst_ResDLL);
    InitVocabulary();
  }
  void SetUp() override { program.EditWindow = &sink; }
  void TearDown() override { program.EditWindow = nullptr; }

  std::vector<std::string> RiruText(CVTXFile_Header& header) {
    sink.lines.clear();
    header.create_text(RIRU_OUTPUT_MODE);
    std::vector<std::string> out;
    for (size_t i = 0; i < sink.lines.size(); ++i) out.push_back(sink.Line(i).ToUtf8());
    return out;
  }

  TempDir dir;
  LineSink sink;
  CVTXpart_program program;
};

TEST_F(RiruHeaderTest, TextQuotesThePartNameOnceAndGivesTheVersion) {
  struct Case {
    const wchar_t* name;
    double version;
    const char* first;
  } cases[] = {
      {L"\"BRACKET\"", 3.0, "FILNAM/\"BRACKET\""},
      {L"B", 4.0, "FILNAM/\"B\",04.0"},
      {L"B", 5.0, "FILNAM/\"B\",05.0"},
  };
  for (const Case& c : cases) {
    program.SetRiruExportVersion(c.version);
    CVTXFile_Header header(&program, c.name, L"R1", L"S9");
    const auto lines = RiruText(header);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], c.first);
    EXPECT_EQ(lines[1], "$$ VTX_PART_PROGRAM: Veltrix for Windows generated RIRU file");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "UNITS/INCH,ANGDEC");
    EXPECT_EQ(lines[7], "INCLUD/RIRU,'VTX_RIRU_DEFINES.DMI'");
  }
}

TEST_F(RiruHeaderTest, TextOpensTheReportAndRiruOutputDevices) {
  CProgramSettings& s = ProgramSettings(&program);
  s.option_flags1 |= 0x80;
  s.print_to_file_op = 'U';
  s.print_output_name = L".";
  s.print_to_pdf = 1;
  s.riru_output_option = 1;
  s.riru_output_file.Empty();
  s.riru_overwrite_output = 1;
  CVTXFile_Header header(&program, L"BRACKET", L"R1", L"S9");
  header.SetUnits(1);
  auto lines = RiruText(header);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[6], "UNITS/MM,ANGDEC");
  EXPECT_EQ(lines[8], "V(VTX_EWPO)=VFORM/ALL");
  EXPECT_EQ(lines[9], "DID(VTX_EWPO_DEVICE)=DEVICE/INCR,'BRACKET???.PDF'");
  EXPECT_EQ(lines[10], "OPEN/DID(VTX_EWPO_DEVICE),FDATA,V(VTX_EWPO),OUTPUT");
  EXPECT_EQ(lines[11], "DID(VTX_DMO_DEVICE)=DEVICE/INCR,'BRACKET???.dmo'");
  EXPECT_EQ(lines[12], "OPEN/DID(VTX_DMO_DEVICE),FDATA,V(VTX_EWPO),OUTPUT");
  EXPECT_EQ(s.riru_overwrite_output, 0u) << "no output file name: the output is numbered";

  s.print_to_file_op = 'A';
  s.print_output_name = L"REPORT.RTF";
  s.riru_output_file = L"OUT.DMO";
  s.riru_overwrite_output = 2;
  lines = RiruText(header);
  EXPECT_EQ(lines[9], "DID(VTX_EWPO_DEVICE)=DEVICE/STOR,'REPORT.RTF'");
  EXPECT_EQ(lines[10], "OPEN/DID(VTX_EWPO_DEVICE),FDATA,V(VTX_EWPO),OUTPUT,APPEND");
  EXPECT_EQ(lines[11], "DID(VTX_DMO_DEVICE)=DEVICE/STOR,'OUT.DMO'");
  EXPECT_EQ(lines[12], "OPEN/DID(VTX_DMO_DEVICE),FDATA,V(VTX_EWPO),OUTPUT,APPEND");
  s.riru_incremental_output = 1;
  lines = RiruText(header);
  EXPECT_EQ(lines[11], "DID(VTX_DMO_DEVICE)=DEVICE/INCR,'OUT???.DMO'");
}

TEST_F(RiruHeaderTest, ExportLinesAndDeclarations) {
  const std::string path = dir.Path("export.dms");
  PostOutFile out;
  ASSERT_TRUE(out.Open(CString::FromUtf8(path).GetString()));
  CVTXFile_Header header(&program, L"BRACKET", L"R1", L"S9");
  header.SetCarriageDefinition(1, L"C(CMM1)=CARRIG/CMM1");
  program.SetArmEnabled(1, 1);
  header.WriteRIRUHelperCode(&out);
  CStringList names, types;
  for (const wchar_t* n : {L"COUNT", L"P", L"TEXT"}) names.AddTail(n);
  for (const wchar_t* t : {L"INTGR", L"FEATURE", L"CHAR,1024"}) types.AddTail(t);
  WriteGlobalDeclarations(names, types, &out);
  header.postout(1, &out);
  header.postout(2, &out);
  out.Close();
  EXPECT_EQ(ReadText(path),
            "V(1) = VFORM/ALL\nDISPLY/TERM,V(1)\nCRSLCT/ALL\nC(CMM1)=CARRIG/CMM1\n"
            "DECL/GLOBAL,INTGR,COUNT\nDECL/GLOBAL,CHAR,1024,TEXT\n"
            "FILNAM/'BRACKET'\nUNITS/INCH,ANGDEC\n");
}

TEST_F(RiruHeaderTest, RunOutputBeginsWithTheHeader) {
  const std::string path = dir.Path("run.dmo");
  PostOutFile out;
  ASSERT_TRUE(out.Open(CString::FromUtf8(path).GetString()));
  program.Name = L"BRACKET.";
  program.RiruOutputFile = &out;
  CVTXFile_Header header(&program, L"BRACKET", L"R1", L"S9");
  header.executeprivate(0, 0);
  // A file that already holds text gets no FILNAM line; both conventions: Sundel's
  // work plane, Ternholm's trace lines.
  program.Options[L"RIRUUseSundelConvention"].number = 1;
  program.Options[L"RIRUUseTernholmConvention"].number = 1;
  program.Options[L"RIRUTernholmMachineID"].text = L"M7";
  header.riru_out(0);
  program.RiruOutputFile = nullptr;
  out.Close();
  const auto lines = Lines(ReadText(path));
  ASSERT_EQ(lines.size(), 7u + 10u);
  EXPECT_EQ(lines[0], "FILNAM/'BRACKET.dmo',04.0");
  EXPECT_EQ(lines[1], "$$ Veltrix for Windows Generated RIRU Output File");
  EXPECT_EQ(lines[4].substr(0, 5), "Time=");
  EXPECT_EQ(lines[5], "UNITS/INCH,ANGDEC");
  EXPECT_EQ(lines[7], "WKPLAN/XYPLAN");
  EXPECT_EQ(lines[8], "DI(YD1) = 'M7'");
  EXPECT_EQ(lines[9], "PN(PART1) = 'BRACKET'");
  EXPECT_EQ(lines[14], "UNITS/INCH,ANGDEC");
  EXPECT_EQ(lines[15], "DA(STARTUP)=DATSET/MCS");
  EXPECT_EQ(lines[16], "$$WKPLAN/XYPLAN");
}

TEST_F(RiruHeaderTest, DefinitionsFileIsWrittenBesideTheExport) {
  const CString saved = ES_RIRU_AUTO_FEAT_TYPES;
  ES_RIRU_AUTO_FEAT_TYPES = L"AUTO_PNT\x01" L"AUTO_EDGE\x01" L"AUTO_ANGLE";
  {
    std::ofstream old(dir.Path("VTX_RIRU_DEFINES.DMI"));
    old << "left from before\n";
  }
  WriteRiruDefinitionsFile(dir.WPath("PART.DMS"));
  // Without a folder the file goes into the current folder.
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  TempDir other;
  ASSERT_EQ(chdir(other.Path("").c_str()), 0);
  WriteRiruDefinitionsFile(L"PART.DMS");
  ASSERT_EQ(chdir(here), 0);
  ES_RIRU_AUTO_FEAT_TYPES = saved;
  EXPECT_TRUE(other.Exists("VTX_RIRU_DEFINES.DMI"));

  const auto lines = Lines(ReadText(dir.Path("VTX_RIRU_DEFINES.DMI")));
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "$$ This file is automatically generated.  Do Not Edit");
  EXPECT_EQ(lines[2], "F(VTX_DP)=FEAT/POINT,0,0,0,0,0,1");
  EXPECT_EQ(lines[9], "$$");
  EXPECT_EQ(lines[10], "M(VTX_TRANSFORM_POINT)=MACRO/'id','refid'");
  EXPECT_EQ(lines[11], "CONST/POINT,F(id),TR,FA(refid)");
  EXPECT_EQ(lines[12], "ENDMAC");
  int macros = 0, named = 0, unnamed = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 78u) << "long lines are folded: " << lines[i];
    if (lines[i] == "ENDMAC") {
      ++macros;
      ASSERT_LT(i + 1, lines.size());
      EXPECT_EQ(lines[i + 1], "$$") << "after macro " << macros;
    }
    if (lines[i].rfind("M(AUTO_", 0) == 0) ++named;
    if (lines[i].rfind("M()=MACRO/", 0) == 0) ++unnamed;
  }
  EXPECT_EQ(macros, 51);
  EXPECT_EQ(named, 3);
  EXPECT_EQ(unnamed, 11);
  EXPECT_EQ(ReadText(dir.Path("VTX_RIRU_DEFINES.DMI")).find("left from before"), std::string::npos);
}

TEST(RiruLineWriter, FoldsLongLinesAfterACommaOrABlank) {
  TempDir dir;
  PostOutFile out;
  ASSERT_TRUE(out.Open(dir.WPath("f.txt").GetString()));
  std::string longLine = "F(A)=FEAT/";
  for (int i = 0; i < 30; ++i) longLine += "1.25,";
  out.CurrentLine = CString::FromUtf8(longLine + "\n");
  out.RiruWriterFlushLine();
  out.Close();
  const auto lines = Lines(ReadText(dir.Path("f.txt")));
  ASSERT_GE(lines.size(), 2u);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size() + 1, 78u);
    if (i + 1 < lines.size()) {
      EXPECT_EQ(lines[i].back(), '$');
      EXPECT_EQ(lines[i][lines[i].size() - 2], ',');
      joined += lines[i].substr(0, lines[i].size() - 1);
    } else {
      joined += lines[i];
    }
  }
  EXPECT_EQ(joined, longLine);
}

}  // namespace
