#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/files/ExportLists.h"
#include "core/files/SavePath.h"
#include "core/program/PostOutFile.h"
#include "core/program/tests/TempDir.h"

namespace {

TEST(SavePath, ReplaysEachKeysOutcomesInOrder) {
  auto path = std::make_unique<CSavePath>();
  const INT_PTR A = 100, B = 200;
  EXPECT_EQ(path->Record(A, 1, 0, 2), 1);
  EXPECT_EQ(path->Record(A, 2, 1, 2), 1);
  EXPECT_EQ(path->Record(B, 3, 0, 2), 1);
  EXPECT_EQ(path->Record(A, 4, 1, 2), 1);
  EXPECT_EQ(path->KeyCount(), 3);
  EXPECT_EQ(path->Record(CSavePath::NO_KEY, 5, 0, 2), 0);
  COLORREF colour = 0;
  const COLORREF expected[] = {RGB(0, 255, 0), RGB(255, 0, 0), RGB(255, 0, 0)};
  for (COLORREF e : expected) {
    ASSERT_EQ(path->NextColour(A, colour), 1);
    EXPECT_EQ(colour, e);
  }
  EXPECT_EQ(path->NextColour(A, colour), 0);
  EXPECT_EQ(path->NextColour(300, colour), 0);  // a key never recorded draws nothing
}

TEST(SavePath, RepeatsAndFullTables) {
  auto path = std::make_unique<CSavePath>();
  for (int i = 0; i < 3; ++i) path->Record(100, 7, 0, 2);
  path->DropRepeats(7);
  EXPECT_EQ(path->EntryCount(), 1);
  for (int i = 1; i < CSavePath::MAX_ENTRIES; ++i) ASSERT_EQ(path->Record(100, i, 0, 2), 1);
  EXPECT_EQ(path->Record(100, 0, 0, 2), 0);  // the 16385th is refused

  auto keys = std::make_unique<CSavePath>();
  for (int k = 0; k < CSavePath::MAX_KEYS; ++k) ASSERT_EQ(keys->Record(1000 + k, k, 0, 2), 1);
  EXPECT_EQ(keys->Record(5000, 1, 0, 2), 0);  // no slot left for a new key
  EXPECT_NE(SavedPath(true), nullptr);
  DestroySavedPath();
  EXPECT_EQ(SavedPath(false), nullptr);
}

TEST(ExportLists, LabelsAreNumberedPerExportAndWrittenOnce) {
  TempDir dir;
  int a = 0, b = 0, none = 0;
  for (int run = 0; run < 2; ++run) {
    const std::string name = "out" + std::to_string(run) + ".txt";
    PostOutFile out;
    ASSERT_TRUE(out.Open(dir.WPath(name).GetString()));
    EXPECT_EQ(AddExportString(&out, nullptr, CString()), 0);  // a new export
    AddExportLabel(&a);
    AddExportLabel(&b);
    AddExportLabel(&a);
    WriteExportLabelLine(&out, &b);
    EXPECT_EQ(AddExportString(&out, &b, L"text"), 1);  // its label is written once only
    WriteExportLabelLine(&out, &none);
    EXPECT_EQ(AddExportString(&out, &a, L"more"), 2);
    out.Close();
    std::ifstream in(dir.Path(name));
    std::stringstream text;
    text << in.rdbuf();
    std::string written = text.str();
    std::erase(written, '\r');
    EXPECT_EQ(written, "L2:\nL1:\n") << run;
  }
  AddRequiredProcedure(L"ATAN2");
  AddRequiredProcedure(L"atan2");
  EXPECT_EQ(RequiredProcedures().size(), 1u);
}

}  // namespace
