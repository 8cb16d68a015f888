#include <gtest/gtest.h>

#include "core/callbacks/ClosestTip.h"
#include "core/callbacks/ProbeFiles.h"
#include "core/command/CommandServices.h"
#include "core/helpers/DriverMessages.h"
#include "core/helpers/HelperServices.h"
#include "core/program/GraphicsServices.h"
#include "geometry/bestfit/BestFitServices.h"
#include "probes/ProbeComponent.h"
#include "probes/TipData.h"
#include "probes/load_probes.h"
#include "probes/set_active_tip.h"
#include "probes/tests/ProbeTestProgram.h"

namespace {

// A command that moves the machine without changing the tip.
class CMoveStep : public CVTXcommand {
 public:
  using CVTXcommand::CVTXcommand;
  int type() override { return 4; }
  int generates_motion() override { return 1; }
};

// A two-tip star probe in force for the program (not linked into the program).
class ProbeRegistrations : public ProbeTestProgram {
 protected:
  void SetUp() override {
    ProbeTestProgram::SetUp();
    probe = new CVTXload_probes(program.get(), CBitVector(), L"STAR");
    SetActiveProbe(program.get(), probe);
    auto* root = new CProbeComponent(program.get(), L"STAR",
                                     L"connect 0 0 -10 0 0 -1 M2\nconnect 0 0 -10 1 0 0 M2\n", nullptr, 0, 0, 0, 0,
                                     0, 0, 0);
    for (int slot = 0; slot < 2; ++slot)
      probe->add_tip(new CProbeComponent(program.get(), L"BALL", L"hotspot 0 0 -20 0 0 1 2 0 ball\n", root, slot,
                                         0, 0, 0, 0, 0, 0));
  }
  void TearDown() override {
    SetActiveProbe(program.get(), nullptr);
    if (!linked) delete probe;
    ProbeTestProgram::TearDown();
  }
  CVTXload_probes* probe = nullptr;
  bool linked = false;  // the program owns the probe once it is in its list
};

TEST_F(ProbeRegistrations, ActiveProbeCountsAndRemovesItsOwnTips) {
  const auto& p = CommandServices().probe;
  EXPECT_EQ(p.CountTips(program.get()), 2);
  // A tip made while no probe was in force is no tip of the probe and stays.
  SetActiveProbe(program.get(), nullptr);
  EXPECT_EQ(p.CountTips(program.get()), -1);
  CVTXtip_data loose(program.get());
  SetActiveProbe(program.get(), probe);
  p.RemoveTip(program.get(), &loose);
  EXPECT_EQ(p.CountTips(program.get()), 2);

  p.RemoveTip(program.get(), probe->lastTip);
  EXPECT_EQ(p.CountTips(program.get()), 1);
  EXPECT_EQ(probe->firstTip->next, nullptr);
}

TEST_F(ProbeRegistrations, TipAnswersComeFromTheTipData) {
  CVTXtip_data* tip = probe->firstTip;
  CVTXset_active_tip select(program.get(), CBitVector(), tip);
  EXPECT_EQ(HelperServices().SelectedTip(&select), tip);
  EXPECT_EQ(HelperServices().SelectedTip(probe), nullptr);  // no tip selection

  tip->set_meas_xyz(CPoint3(1, 2, 3), 0);
  CPoint3 offset;
  HelperServices().TipMeasOffset(tip, &offset);
  EXPECT_EQ(offset, CPoint3(1, 2, 3));
}

TEST_F(ProbeRegistrations, ActiveTipGivesRadiusAngleAndBits) {
  CVTXtip_data* tip = probe->firstTip;
  double radius = -1.0;
  EXPECT_EQ(CommandServices().ProbeCompTipRadius(program.get(), &radius), 0);  // no active tip yet
  EXPECT_EQ(BestFitServices().GetActiveTip(program.get()), nullptr);
  EXPECT_EQ(GraphicsServices().IsVisionProbe(program.get()), 0);

  tip->set_meas_diam(3.0);
  tip->set_ph9c(45.0);
  ASSERT_EQ(program->SetActiveTip(tip, 0), 1);
  EXPECT_EQ(BestFitServices().GetActiveTip(program.get()), tip);
  EXPECT_EQ(CommandServices().ProbeCompTipRadius(program.get(), &radius), 1);
  EXPECT_DOUBLE_EQ(radius, 1.5);
  EXPECT_DOUBLE_EQ(ClosestTipServices().ActiveTipC(program.get()), 45.0);
  EXPECT_EQ(DriverServices().ActiveTipTypeBits(program.get()), tip->get_tiptype(0));
  EXPECT_EQ(GraphicsServices().IsVisionProbe(program.get()), 0);
  tip->set_tiptype(static_cast<DWORD>(tip->get_tiptype(1)) | TIP_VISION);
  EXPECT_EQ(GraphicsServices().IsVisionProbe(program.get()), 1);
  program->SetActiveTip(nullptr, 0);
}

TEST_F(ProbeRegistrations, GraphicsSeeTheProbeAndTipOfTheSettings) {
  EXPECT_EQ(GraphicsServices().HasActiveProbe(program.get()), 1);
  EXPECT_DOUBLE_EQ(GraphicsServices().ActiveTipRadius(program.get()), 0.0);
  probe->firstTip->set_meas_diam(4.0);
  program->ActiveSettings->ActiveTip = probe->firstTip;
  EXPECT_DOUBLE_EQ(GraphicsServices().ActiveTipRadius(program.get()), 2.0);
  program->ActiveSettings->ActiveTip = nullptr;
  SetActiveProbe(program.get(), nullptr);
  EXPECT_EQ(GraphicsServices().HasActiveProbe(program.get()), 0);
}

// The walk back from the current command reaches the active LOAD PROBE over tip
// selections, but not over a move.
TEST_F(ProbeRegistrations, ActiveProbeNameAndWalkFromTheCurrentCommand) {
  CString name;
  ASSERT_TRUE(ProbeFileServices().ActiveProbeName(program.get(), &name));
  EXPECT_EQ(name, probe->probeName);

  probe->InsertAtEnd(0, 0);
  linked = true;
  auto* select = new CVTXset_active_tip(program.get(), CBitVector(), probe->firstTip);
  select->InsertAtEnd(0, 0);
  program->SetCurrentCommand(select);
  EXPECT_TRUE(ProbeFileServices().ActiveLoadProbeReachedFromCurrent(program.get()));
  auto* move = new CMoveStep(program.get());
  move->InsertAtEnd(0, 0);
  program->SetCurrentCommand(move);
  EXPECT_FALSE(ProbeFileServices().ActiveLoadProbeReachedFromCurrent(program.get()));

  SetActiveProbe(program.get(), nullptr);
  EXPECT_FALSE(ProbeFileServices().ActiveProbeName(program.get(), &name));
  EXPECT_FALSE(ProbeFileServices().ActiveLoadProbeReachedFromCurrent(program.get()));
}

}  // namespace
