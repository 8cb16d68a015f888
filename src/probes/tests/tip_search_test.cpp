#include <gtest/gtest.h>

#include <memory>

#include "core/program/start_subroutine.h"
#include "probes/ProbeComponent.h"
#include "probes/TipData.h"
#include "probes/TipSearch.h"
#include "probes/load_probes.h"
#include "probes/set_active_tip.h"
#include "probes/tests/ProbeTestProgram.h"

namespace {

const wchar_t* kHead =
    L"autojoint 0 0 -50 0 0 -1 0 7.5 -180 180 wrist_b\n"
    L"autojoint 0 0 -20 0 0 -1 0 7.5 0 105 wrist_a\n"
    L"connect 0 0 -30 0 0 -1 M8\n";
const wchar_t* kStylus = L"hotspot 0 0 -40 0 0 1 4 0 fixedball\n";

class TipSearch : public ProbeTestProgram {
 protected:
  // A wrist probe in the program with tips at A0B180 and A90B-180, and a tip
  // selection after it.
  void SetUp() override {
    ProbeTestProgram::SetUp();
    probe = new CVTXload_probes(program.get(), CBitVector(), L"WRIST");
    SetActiveProbe(program.get(), probe);
    new CProbeComponent(program.get(), L"PHS_HEAD", kHead, nullptr, 0, 0, 0, 0, 0, 0, 0);
    auto* stylus = new CProbeComponent(program.get(), L"STYLUS", kStylus, probe->rootComponent->get_joint(2), 0, 0,
                                       0, 0, 0, 0, 0);
    probe->add_tip(stylus);
    probe->add_ph9(0.0, 180.0, 0.0, 1);
    probe->add_ph9(90.0, -180.0, 0.0, 1);
    probe->InsertAtEnd(0, 0);
    select = new CVTXset_active_tip(program.get());
    select->InsertAtEnd(0, 0);
  }
  CVTXload_probes* probe = nullptr;        // owned by the program
  CVTXset_active_tip* select = nullptr;    // owned by the program
};

TEST_F(TipSearch, AngleOf180AndMinus180IsOnePosition) {
  struct Case {
    const wchar_t* name;
    const wchar_t* found;  // null: nothing
  };
  const Case kCases[] = {
      {L"T1A0B180", L"T1A0B180"},    {L"T1A0B-180", L"T1A0B180"}, {L"T1A90B180", L"T1A90B-180"},
      {L"t1a90b-180", L"T1A90B-180"}, {L"T1A0B0", L"T1A0B0"},     {L"T1A0B90", nullptr},
      {L"", nullptr},
  };
  for (const Case& c : kCases) {
    CVTXtip_data* tip = search_tip(program.get(), c.name, select, 0, 0);
    if (!c.found) {
      EXPECT_EQ(tip, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(tip, nullptr) << c.name;
    EXPECT_STREQ(tip->get_id(0).GetString(), c.found) << c.name;
  }
  EXPECT_EQ(search_tip(program.get(), L"T1A0B0", nullptr, 0, 0), nullptr);  // no command, no active probe asked
}

TEST_F(TipSearch, UserNamesAndTheProbeInForceAtTheCommand) {
  probe->firstTip->SetUserDefinedName(L"Front");
  EXPECT_EQ(search_tip(program.get(), L"FRONT", select, 0, 0), probe->firstTip);
  // A second probe after the selection is not in force at it.
  auto* later = new CVTXload_probes(program.get(), CBitVector(), L"LATER");
  later->InsertAtEnd(0, 0);
  EXPECT_EQ(search_tip(program.get(), L"T1A0B0", select, 0, 0), probe->firstTip);
  // A probe of another arm before the selection is skipped.
  auto* other = new CVTXload_probes(program.get(), CBitVector(), L"OTHER");
  other->SetExecuteOnArm(2, 1);
  other->SetExecuteOnArm(1, 0);
  other->InsertAfter(probe, 0, 0);
  EXPECT_EQ(search_tip(program.get(), L"T1A0B0", select, 0, 0), probe->firstTip);
}

TEST_F(TipSearch, MissingWristPositionIsMadeForATipSelection) {
  SetActiveProbe(program.get(), nullptr);
  probe->firstTip->set_date(L"12/01/26");  // the template is calibrated
  probe->firstTip->set_time(L"10:00:00");
  const int before = probe->CountTips();
  EXPECT_EQ(search_tip(program.get(), L"T1A30B45", select, 0, 0), nullptr);  // not without the create flag
  CVTXtip_data* made = search_tip(program.get(), L"T1A30B45", select, 0, 1);
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->get_id(0).GetString(), L"T1A30B45");
  EXPECT_EQ(made->get_ph9a(), 30.0);
  EXPECT_EQ(made->get_ph9b(), 45.0);
  EXPECT_EQ(made->is_calibrated(), 0);  // no wrist calibration vouches for the new position
  EXPECT_EQ(probe->CountTips(), before + 1);
  EXPECT_EQ(program->ActiveSettings->ActiveProbe, nullptr);  // the active probe is as it was
  EXPECT_EQ(search_tip(program.get(), L"T1A30B45", select, 0, 1), made);  // made once
}

TEST_F(TipSearch, InsideASubroutineTheProbeBeforeTheCallCounts) {
  auto* sub = new CVTXstart_subroutine(program.get());
  sub->InsertAtEnd(0, 0);
  auto* inner = new CVTXset_active_tip(program.get());
  inner->InsertAtEnd(0, 0);
  EXPECT_EQ(search_tip(program.get(), L"T1A0B0", inner, 0, 0), nullptr);  // no call: no probe
  sub->Caller = select;
  EXPECT_EQ(search_tip(program.get(), L"T1A0B0", inner, 0, 0), probe->firstTip);
}

TEST_F(TipSearch, CandidatesCoverTheCRangeInHalfDegreeSteps) {
  CProbeComponent range(program.get());
  range.joint_min = 0.0;
  range.joint_max = 10.0;
  range.joint_step = 0.2;  // steps below half a degree are taken as 0.5
  CProbeComponent* candidate = probe->rootComponent->get_tip(1);
  ASSERT_NE(candidate, nullptr);
  CClosestTipCandidateList list;
  CClosestTipCandidate* head = nullptr;
  double best = -2.0, bestCalibrated = -2.0;
  int moved = 0;
  AddClosestTipCandidate(program.get(), 1, 0.0, 0.0, 0.0, &moved, candidate, candidate->placement, &best,
                         &bestCalibrated, &head, &list, &range);
  EXPECT_EQ(moved, 1);
  ASSERT_EQ(list.Count(), 21);
  EXPECT_EQ(head, list.head);
  EXPECT_EQ(list.head->c, 0.0);
  EXPECT_EQ(list.head->next->c, 0.5);
  EXPECT_EQ(list.tail->c, 10.0);
  EXPECT_EQ(list.tail->tip, 1);
  EXPECT_NEAR(best, 1.0, 1e-9);        // the candidate frame is the requested one
  EXPECT_EQ(bestCalibrated, -2.0);     // no calibrated tip at these angles
  probe->firstTip->set_date(L"12/01/26");
  probe->firstTip->set_time(L"10:00:00");
  AddClosestTipCandidate(program.get(), 1, 0.0, 0.0, 0.0, &moved, candidate, candidate->placement, &best,
                         &bestCalibrated, &head, &list, nullptr);
  EXPECT_NEAR(bestCalibrated, best, 1e-12);
  EXPECT_EQ(list.Count(), 22);
}

}  // namespace
