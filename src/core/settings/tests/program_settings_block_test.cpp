#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/command/command.h"
#include "core/program/BundledStation.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/ProgramSettingsBlock.h"
#include "core/settings/tests/SettingsBlockArchive.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CMemFile.h"

namespace {

std::vector<BYTE> Write(CVTXpart_program& program) { return WriteSettingsBlock(program); }
int Read(CVTXpart_program& program, std::vector<BYTE> bytes) { return ReadSettingsBlock(program, std::move(bytes)); }

// A hand-made block: tags and their raw fields.
struct Block {
  std::vector<BYTE> bytes;
  Block& i32(int v) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * k)));
    return *this;
  }
  Block& raw(std::initializer_list<int> b) {
    for (int v : b) bytes.push_back(static_cast<BYTE>(v));
    return *this;
  }
};

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int t = from; t <= to; ++t) v.push_back(t);
  return v;
}

class SettingsBlock : public ::testing::Test {
 protected:
  void TearDown() override {
    for (CVTXpart_program* p : {&a, &b}) ReleaseProgramSettings(p);
  }
  CVTXpart_program a, b;
};

}  // namespace

TEST(SettingsBlockTags, WrittenTagsFollowTheSchema) {
  std::vector<int> current;
  for (auto r : {Range(1, 44), Range(60, 65), Range(100, 104), Range(200, 228), Range(300, 314), {316},
                 Range(350, 355), {400, 401}, Range(450, 456), Range(501, 503), Range(600, 602), Range(700, 706),
                 {708}})
    current.insert(current.end(), r.begin(), r.end());
  EXPECT_EQ(ProgramSettingsTags(3091), current);
  // The walk stops on reaching 350 below schema 612 and 700 below 3000.
  EXPECT_EQ(ProgramSettingsTags(611).back(), 314);
  EXPECT_EQ(ProgramSettingsTags(2999).back(), 601);
  EXPECT_EQ(ProgramSettingsTags(3000).back(), 708);
}

TEST_F(SettingsBlock, RoundTripAtEverySchemaKeepsTheValues) {
  for (int schema : {3091, 3054, 2999, 2055, 985, 984, 740, 611, 500}) {
    a.SchemaNumber = b.SchemaNumber = schema;
    CProgramSettings& p = ProgramSettings(&a);
    p.option_flags2 = 0x1234;
    p.find_noms_tol = 0.25;
    p.print_output_name = L"report.txt";
    p.ids.alignment = CIdGroup{L"ALN", 5, 3};
    for (int i = 0; i < 17; ++i) p.ids.feature[i] = CIdGroup{L"F", i + 1, 0};
    for (int i = 0; i < 17; ++i) p.option_r3031[i] = 100 + i;
    p.dim_colors = {1, 2, 3, 4, 5, 6, 7};  // k = 2
    p.priority_surfaces = {7, 8};
    const std::vector<BYTE> bytes = Write(a);
    ASSERT_EQ(Read(b, bytes), CArchiveException::endOfFile) << schema;
    const CProgramSettings& q = ProgramSettings(&b);
    EXPECT_EQ(q.option_flags2, 0x1234u) << schema;
    EXPECT_EQ(q.find_noms_tol, 0.25) << schema;
    EXPECT_EQ(q.print_output_name, CString(L"report.txt")) << schema;
    EXPECT_EQ(q.ids.alignment.letters, CString(L"ALN")) << schema;
    EXPECT_EQ(q.ids.alignment.length, 3) << schema;
    EXPECT_EQ(q.priority_surfaces, (std::vector<int>{7, 8})) << schema;
    const int groups = schema >= 2073 ? 17 : schema >= 974 ? 14 : 12;
    EXPECT_EQ(q.ids.feature[groups - 1].start, groups) << schema;
    EXPECT_EQ(q.option_r3031[groups - 1], 100 + groups - 1) << schema;
    if (schema >= 708) {
      // Older files keep only the upper half of the middle colours and mirror it.
      const std::vector<DWORD> colors =
          schema >= 3046 ? std::vector<DWORD>{1, 2, 3, 4, 5, 6, 7} : std::vector<DWORD>{1, 5, 4, 4, 5, 6, 7};
      EXPECT_EQ(q.dim_colors, colors) << schema;
    }
    ReleaseProgramSettings(&a);
    ReleaseProgramSettings(&b);
  }
}

TEST_F(SettingsBlock, GuidIsStoredInItsMemoryOrder) {
  a.SchemaNumber = 3091;
  a.ProgramGuid = GUID{0x00112233, 0x4455, 0x6677, {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};
  a.HasProgramGuid = 1;
  const std::vector<BYTE> bytes = Write(a);
  const std::vector<BYTE> expected = {0xE0, 0, 0, 0, 0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                      0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
  const auto at = std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end());
  EXPECT_NE(at, bytes.end());
}

TEST_F(SettingsBlock, ANewProgramKeepsTheGuidItsFirstSaveMade) {
  a.SchemaNumber = b.SchemaNumber = 3091;
  ASSERT_EQ(a.HasProgramGuid, 0);
  const std::vector<BYTE> first = Write(a);
  EXPECT_EQ(a.HasProgramGuid, 1);
  const GUID made = a.ProgramGuid;
  EXPECT_FALSE(made == GUID{});
  const std::vector<BYTE> second = Write(a);
  EXPECT_TRUE(made == a.ProgramGuid);
  EXPECT_EQ(first, second);
  // Reopened, the program carries the same GUID and writes the same block again.
  ASSERT_EQ(Read(b, second), CArchiveException::endOfFile);
  EXPECT_EQ(b.HasProgramGuid, 1);
  EXPECT_TRUE(made == b.ProgramGuid);
  EXPECT_EQ(Write(b), second);
}

TEST_F(SettingsBlock, ShortGuidIsRefused) {
  b.SchemaNumber = 3091;
  const Block block = Block().i32(224).raw({1, 2, 3, 4, 5});
  EXPECT_EQ(Read(b, block.bytes), CArchiveException::endOfFile);
  EXPECT_EQ(b.HasProgramGuid, 0);
  EXPECT_TRUE(b.ProgramGuid == GUID{});
}

TEST_F(SettingsBlock, OptionIntegersBeyondSeventeenAreDropped) {
  b.SchemaNumber = 3091;
  Block block;
  block.i32(21).i32(20);
  for (int i = 0; i < 20; ++i) block.i32(i + 1);
  block.i32(7).i32(77);  // the next record is read intact
  EXPECT_EQ(Read(b, block.bytes), CArchiveException::endOfFile);
  const CProgramSettings& q = ProgramSettings(&b);
  EXPECT_EQ(q.option_r3031[16], 17);
  EXPECT_EQ(q.option_r3023, 77);
  Block negative;
  negative.i32(21).i32(-1);
  EXPECT_EQ(Read(b, negative.bytes), CArchiveException::badSchema);
}

TEST_F(SettingsBlock, UnknownTagIsABadSchemaAndTag354EndsOldFiles) {
  b.SchemaNumber = 3091;
  EXPECT_EQ(Read(b, Block().i32(45).bytes), CArchiveException::badSchema);
  b.SchemaNumber = 631;
  EXPECT_EQ(Read(b, Block().i32(354).i32(7).i32(5).bytes), CArchiveException::none);
  EXPECT_NE(ProgramSettings(&b).option_r3023, 5);
}

TEST_F(SettingsBlock, ClearPlaneSchemaIgnoresValuesOutsideOneToThree) {
  struct Case { int schema; int value; int result; };
  const Case cases[] = {{3050, 0, 2}, {3050, 4, 2}, {900, 4, 1}, {3091, 3, 3}, {1500, 1, 1}};
  for (const auto& c : cases) {
    b.SchemaNumber = c.schema;
    Read(b, Block().i32(708).i32(c.value).bytes);
    EXPECT_EQ(ProgramSettings(&b).clear_plane_schema, c.result) << c.schema << " " << c.value;
  }
}

TEST_F(SettingsBlock, CurrentCommandPosition) {
  auto* first = new CVTXcommand(&b);
  auto* second = new CVTXcommand(&b);
  ASSERT_EQ(first->InsertAtEnd(0, 0), 0);
  ASSERT_EQ(second->InsertAtEnd(0, 0), 0);
  b.SchemaNumber = 3091;
  struct Case { int n; CVTXcommand* restore; };
  const Case cases[] = {{0, first}, {1, first}, {2, second}, {3, nullptr}};
  for (const auto& c : cases) {
    Read(b, Block().i32(34).i32(c.n).bytes);
    EXPECT_EQ(ProgramSettings(&b).restore_command, c.restore) << c.n;
  }
}

TEST_F(SettingsBlock, DimensionGroupsOfOldFilesResetTheNextEntry) {
  a.SchemaNumber = b.SchemaNumber = 500;  // 13 dimension groups
  ProgramSettings(&b).ids.dimension[13] = CIdGroup{L"OLD", 9, 9};
  Read(b, Write(a));
  const CIdGroup& g = ProgramSettings(&b).ids.dimension[13];
  EXPECT_EQ(g.start, 1);
  EXPECT_EQ(g.length, 0);
  EXPECT_NE(g.letters, CString(L"OLD"));
}

TEST_F(SettingsBlock, OldestLayoutOfOptionWordAndPrintSelection) {
  b.SchemaNumber = 40;
  const DWORD old = (1u << 12) | (1u << 20) | (1u << 25);
  Read(b, Block().i32(23).i32(static_cast<int>(old)).i32(25).i32(0x2 | 0x40).bytes);
  const CProgramSettings& q = ProgramSettings(&b);
  EXPECT_EQ(q.option_flags1, 3u | 0x4 | 0x200 | 0x4000 | 0x20000);
  EXPECT_EQ(q.decimals, 5);
  EXPECT_EQ(q.print_selection_word, 0x2u | 0x40 | 0x200 | 0x20000);
}

TEST_F(SettingsBlock, TempCompScaleWithinToleranceChangesNothing) {
  b.SchemaNumber = 3091;
  Block block;
  block.i32(5).raw({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});  // 1.0
  Read(b, block.bytes);
  EXPECT_EQ(ProgramSettings(&b).temp_comp_scale_changed, 0);
  EXPECT_EQ(ProgramSettings(&b).SetTempCompScale(1.5, nullptr), 1);
  EXPECT_EQ(ProgramSettings(&b).GetTempCompScale(), 1.5);
}

TEST_F(SettingsBlock, StationsTravelWithTheirFlagsTransformsAndActiveStation) {
  a.SchemaNumber = b.SchemaNumber = 3091;
  a.AddStation();
  a.AddStation();
  a.AddStation();
  a.Stations[1]->Oriented = 1;
  a.Stations[2]->Locked = 1;
  double twelve[12] = {1, 2, 3, 0, 1, 0, -1, 0, 0, 0, 0, 1};
  a.Stations[2]->Current = CTransform(twelve);
  a.DeleteStation(0);  // numbers 1 and 2 stay
  a.ActiveStationIndex = 2;
  const std::vector<BYTE> bytes = Write(a);
  ASSERT_EQ(Read(b, bytes), CArchiveException::endOfFile);
  ASSERT_EQ(b.Stations.size(), 2u);
  EXPECT_EQ(b.Stations[0]->Number, 1);
  EXPECT_EQ(b.Stations[1]->Number, 2);
  EXPECT_EQ(b.Stations[0]->Oriented, 1);
  EXPECT_EQ(b.Stations[1]->Locked, 1);
  EXPECT_EQ(b.getActiveStationIndex(), 2);
  EXPECT_EQ(Write(b), bytes);
}

TEST_F(SettingsBlock, DamagedStationRecordsAreRefusedWithoutTouchingTheProgram) {
  b.SchemaNumber = 3091;
  const auto station = [](Block& block, int number) {
    block.raw({1, 0}).i32(number);
    for (int t = 0; t < 2; ++t) {
      // A transform in its archive form: 12 doubles.
      for (int k = 0; k < 12 * 8; ++k) block.raw({0});
    }
  };
  Block twice;
  twice.i32(705).i32(0).i32(2);
  station(twice, 4);
  station(twice, 4);
  EXPECT_EQ(Read(b, twice.bytes), CArchiveException::badSchema);
  EXPECT_TRUE(b.Stations.empty());
  // A station of the older command form needs the command type that held it.
  b.SchemaNumber = 3055;
  EXPECT_EQ(Read(b, Block().i32(705).i32(0).i32(1).bytes), CArchiveException::badSchema);
  EXPECT_TRUE(b.Stations.empty());
}

TEST_F(SettingsBlock, FixturesNeedTheComponentReader) {
  b.SchemaNumber = 3091;
  auto& services = SettingsBlockServices();
  auto saved = services.SerializeFixtureComponent;
  services.SerializeFixtureComponent = nullptr;
  EXPECT_EQ(Read(b, Block().i32(456).i32(1).bytes), CArchiveException::badSchema);
  EXPECT_TRUE(b.Fixtures.empty());
  services.SerializeFixtureComponent = saved;
}
