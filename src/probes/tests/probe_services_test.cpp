#include <gtest/gtest.h>

#include "core/callbacks/ClosestTip.h"
#include "core/callbacks/ProbeFiles.h"
#include "probes/ProbeComponent.h"
#include "probes/TipData.h"
#include "probes/load_probes.h"
#include "probes/tests/ProbeTestProgram.h"

namespace {

using ProbeServices = ProbeTestProgram;

TEST_F(ProbeServices, BuilderWritesTheProbeAndPutsItIntoTheProgram) {
  CProbeFileBuilder* builder = ProbeFileServices().Builder(program.get());
  ASSERT_NE(builder, nullptr);
  EXPECT_EQ(builder->Begin(L"ARM_PROBE", true, true), 0);  // no file yet
  const int body = builder->AddComponent(L"ARM", L"connect 0 0 -30 0 0 -1 M8\n", -1, 0, 0);
  ASSERT_GE(body, 0);
  EXPECT_DOUBLE_EQ(builder->ComponentZ(body), -30.0);
  const int ball = builder->AddComponent(L"BALL", L"hotspot 0 0 -20 0 0 1 6 0 fixedball\n", body, 0, 0);
  EXPECT_EQ(builder->AddComponent(L"LOST", L"", 7, 0, 0), -1);  // no such parent
  builder->AddTip(ball);
  builder->StampAndSave(TIP_GENERATED);
  EXPECT_TRUE(Exists("ARM_PROBE.PRB"));
  builder->InsertIntoProgram();

  CVTXcommand* first = program->GetFirstCommand();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->type(), 61);
  ASSERT_NE(first->GetNext(), nullptr);
  EXPECT_EQ(first->GetNext()->type(), 60);
  auto* probe = static_cast<CVTXload_probes*>(first);
  EXPECT_EQ(program->ActiveSettings->ActiveProbe, probe);
  ASSERT_NE(probe->firstTip, nullptr);
  EXPECT_TRUE(probe->firstTip->get_tiptype(0) & TIP_GENERATED);
  EXPECT_NEAR(probe->firstTip->get_diam(), 6.0, 1e-9);
  // The stylus hangs along -Z at -30 and its ball centre 20 along its own axis (turned
  // with the connection): the ball sits at z -10, and the offset leads back to the origin.
  EXPECT_NEAR(probe->firstTip->get_xyz().z, 10.0, 1e-9);
}

TEST_F(ProbeServices, DiscardedProbeLeavesTheProgramAsItWas) {
  CProbeFileBuilder* builder = ProbeFileServices().Builder(program.get());
  builder->Begin(L"TEMP", false, false);
  builder->AddTip(builder->AddComponent(L"BALL", L"hotspot 0 0 0 0 0 1 2 0 ball\n", -1, 0, 0));
  builder->Discard();
  EXPECT_EQ(program->GetFirstCommand(), nullptr);
  EXPECT_EQ(program->ActiveSettings->ActiveProbe, nullptr);
  EXPECT_FALSE(Exists("TEMP.PRB"));
}

TEST_F(ProbeServices, ClosestTipSearchSeesTheActiveProbe) {
  EXPECT_EQ(ClosestTipServices().ActiveProbe(program.get()), nullptr);  // no probe in force
  CVTXload_probes probe(program.get(), CBitVector(), L"STAR");
  SetActiveProbe(program.get(), &probe);
  auto* root = new CProbeComponent(program.get(), L"STAR", L"connect 0 0 -10 0 0 -1 M2\nconnect 0 0 -10 1 0 0 M2\n",
                                   nullptr, 0, 0, 0, 0, 0, 0, 0);
  for (int slot = 0; slot < 2; ++slot)
    probe.add_tip(new CProbeComponent(program.get(), L"BALL", L"hotspot 0 0 -20 0 0 1 2 0 ball\n", root, slot, 0, 0, 0,
                                      0, 0, 0));
  CTipSearchProbe* view = ClosestTipServices().ActiveProbe(program.get());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->NumberOfTips(), 2);
  EXPECT_TRUE(view->TipComponentExists(2));
  EXPECT_FALSE(view->TipComponentExists(3));
  CTipSearchProbe::Joint joint;
  EXPECT_FALSE(view->GetJoint(1, &joint));  // a fixed star has no joints
  ASSERT_EQ(view->Tips().size(), 2u);
  EXPECT_EQ(view->Tips()[1].number, 2);
  CTransform placement;
  ASSERT_TRUE(view->TipPlacement(2, &placement));
  EXPECT_NEAR(placement.m_matrix[2][0], 1.0, 1e-12);  // the second stylus points along +X
  EXPECT_EQ(view->SearchTip(L"tip2"), probe.lastTip);
  SetActiveProbe(program.get(), nullptr);
}

}  // namespace
