#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/program/part_program.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/ProgramSettingsBlock.h"
#include "core/settings/tests/SettingsBlockArchive.h"
#include "platform/afx/CArchive.h"
#include "platform/afx/CArchiveException.h"
#include "platform/afx/CMemFile.h"
#include "probes/ProbeComponent.h"

namespace {

struct Shown {
  static int calls;
  static void Show(CVTXpart_program*) { ++calls; }
};
int Shown::calls = 0;

}  // namespace

TEST(FixtureArchive, FixturesTravelInTheSettingsBlockAtEverySchemaThatHoldsThem) {
  struct Case {
    int schema;
    bool placement, flags;
  };
  const Case cases[] = {{3091, true, true}, {2097, true, true}, {2050, true, false}, {1030, false, false}};
  auto& services = SettingsBlockServices();
  auto savedShow = services.ShowFixtures;
  services.ShowFixtures = &Shown::Show;
  for (const Case& c : cases) {
    CVTXpart_program a, b;
    a.SchemaNumber = b.SchemaNumber = c.schema;
    for (const wchar_t* name : {L"CLAMP", L"BLOCK"}) {
      auto component = std::make_unique<CProbeComponent>(&a);
      component->name = name;
      component->definition = L"fixture";
      component->flags = COMP_FIXTURE;
      CVTXpart_program::Fixture f;
      f.Component = std::move(component);
      double twelve[12] = {10, 20, 30, 1, 0, 0, 0, 1, 0, 0, 0, 1};
      f.Placement = CTransform(twelve);
      f.Fixed = 1;
      a.Fixtures.push_back(std::move(f));
    }
    a.FixturesLinked = 1;
    Shown::calls = 0;
    const std::vector<BYTE> bytes = WriteSettingsBlock(a);
    ASSERT_EQ(ReadSettingsBlock(b, bytes), CArchiveException::endOfFile) << c.schema;
    ASSERT_EQ(b.Fixtures.size(), 2u) << c.schema;
    auto* second = dynamic_cast<CProbeComponent*>(b.Fixtures[1].Component.get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, CString(L"BLOCK"));
    EXPECT_EQ(second->program, &b);
    EXPECT_EQ(b.Fixtures[1].Fixed, c.flags ? 1u : 0u) << c.schema;
    EXPECT_EQ(b.FixturesLinked, c.flags ? 1u : 0u) << c.schema;
    EXPECT_EQ(b.Fixtures[0].Placement.m_origin[0], c.placement ? 10.0 : 0.0) << c.schema;
    EXPECT_EQ(Shown::calls, 1);
    EXPECT_EQ(WriteSettingsBlock(b), bytes) << c.schema;
    ReleaseProgramSettings(&a);
    ReleaseProgramSettings(&b);
  }
  services.ShowFixtures = savedShow;
}
