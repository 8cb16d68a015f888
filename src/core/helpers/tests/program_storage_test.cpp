#include "core/helpers/ProgramStorage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CMemFile.h"

namespace {

TEST(ProgramStorage, DecimalsAndUnits) {
  static int precision = 4;
  static double unit = 25.4;
  CHelperServices saved = HelperServices();
  HelperServices().DisplayPrecision = [](CVTXpart_program*) { return precision; };
  HelperServices().UnitFactor = [](CVTXpart_program*) { return unit; };
  CVTXpart_program program;
  struct Case { int precision; double unit; int decimals; };
  const Case cases[] = {{4, 25.4, 3}, {9, 25.4, 3}, {4, 1.0, 4}, {9, 1.0, 4}, {1, 25.4, 0}, {6, 1.0, 6}, {0, 1.0, 4}};
  for (const auto& c : cases) {
    precision = c.precision;
    unit = c.unit;
    EXPECT_EQ(GetDecimals(&program), c.decimals) << c.precision << " " << c.unit;
  }
  HelperServices() = saved;
  EXPECT_TRUE(QuerySameUnits(1, 1));
  EXPECT_FALSE(QuerySameUnits(2, 2));
  EXPECT_FALSE(QuerySameUnits(0, 1));
  int units = 7;
  SetSameUnits(2, units);
  EXPECT_EQ(units, 7);
  SetSameUnits(1, units);
  EXPECT_EQ(units, 1);
  EXPECT_EQ(GetActivePRGUnits(nullptr), 0);
  EXPECT_EQ(GetVTXSchema(), 3091);
}

TEST(ProgramStorage, ArchiveVersionAndMarker) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    int v = 42;
    EXPECT_EQ(ArchiveVersion(ar, v), 1);
    ar << CString(L"x");  // written with the wide-string prefix FF FE FF
    BYTE tail[3] = {0xFF, 0xFE, 0xFF};
    ar.Write(tail, 3);
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  int v = 0;
  EXPECT_EQ(ArchiveVersion(ar, v), 1);
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(ArchiveHasExtensionMarker(ar));
  CString s;
  ar >> s;  // the marker was not consumed
  EXPECT_EQ(s, CString(L"x"));
  EXPECT_FALSE(ArchiveHasExtensionMarker(ar));  // three bytes left
  BYTE rest[3] = {};
  EXPECT_EQ(ar.Read(rest, 3), 3u);
  EXPECT_EQ(ArchiveVersion(ar, v), 0);  // nothing left: the archive error becomes 0
}

TEST(ProgramStorage, GridBox) {
  static CAnalysisGrid grid;
  CHelperServices saved = HelperServices();
  HelperServices().AnalysisGrid = [](CVTXpart_program*) { return &grid; };
  CVTXpart_program program;
  reset_global_grid_limits(&program);
  const double p[3] = {1, 2, 3};
  set_global_grid_limits(&program, p);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(grid.max[i], p[i]);
    EXPECT_EQ(grid.min[i], p[i]);
  }
  grid.fixedByUser = 1;
  const double q[3] = {10, 10, 10};
  set_global_grid_limits(&program, q);
  reset_global_grid_limits(&program);
  EXPECT_EQ(grid.max[0], 1);
  struct Case { double max, min, roundedMax, roundedMin; };
  const Case cases[] = {{2.5, 2.5, 3, 2}, {-1.5, -1.5, -1, -2}, {-0.5, -0.5, 1, -1}, {0.5, 0.5, 1, 0}, {4, 4, 4, 4}};
  for (const auto& c : cases) {
    grid.max[0] = c.max;
    grid.min[0] = c.min;
    round_global_grid_limits(&program);
    EXPECT_EQ(grid.max[0], c.roundedMax) << c.max;
    EXPECT_EQ(grid.min[0], c.roundedMin) << c.min;
  }
  HelperServices() = saved;
}

TEST(ProgramStorage, OpenProgramsByFile) {
  CVTXpart_program a, b, hidden;
  for (CVTXpart_program* p : {&a, &b, &hidden}) {
    p->Name = L"PART1.";
    p->Path = L"/data/a/";
  }
  hidden.CreatedHidden = 1;
  CVTXpart_program* savedStart = global_part_program_start;
  CVTXpart_program head;
  head.NextProgram = &a;
  a.NextProgram = &hidden;
  hidden.NextProgram = &b;
  b.NextProgram = nullptr;
  global_part_program_start = &head;
  CVTXpart_program* found = nullptr;
  EXPECT_EQ(IsPartProgramCurrentlyActive(L"/DATA/A/part1.prg", &found), 2);
  EXPECT_EQ(found, &b);
  found = nullptr;
  EXPECT_EQ(IsPartProgramCurrentlyActive(L"/data/b/part1.prg", &found), 0);
  EXPECT_EQ(found, nullptr);
  global_part_program_start = savedStart;
  head.NextProgram = nullptr;
  a.NextProgram = hidden.NextProgram = nullptr;
}

TEST(ProgramStorage, CompoundFileOpensAndReopens) {
  char tmpl[] = "/tmp/vtx_storage_XXXXXX";
  std::string dir = mkdtemp(tmpl);
  CVTXpart_program program;
  program.Path = CString(dir.c_str()) + L"/";
  program.Name = L"PART1.";
  EXPECT_TRUE(OpenIStorage(&program, 1, 0));
  EXPECT_TRUE(OpenIStorage(&program, 0, 0));  // an open storage is closed and opened again
  CloseIStorage(&program);
  EXPECT_EQ(program.Storage, nullptr);
  EXPECT_TRUE(OpenIStorage(&program, 0, 1));
  CloseIStorage(&program);
  CVTXpart_program missingFolder;
  missingFolder.Path = L"/nonexistent/folder/";
  missingFolder.Name = L"X.";
  EXPECT_FALSE(OpenIStorage(&missingFolder, 1, 0));
  EXPECT_FALSE(OpenIStorage(nullptr, 1, 0));
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
