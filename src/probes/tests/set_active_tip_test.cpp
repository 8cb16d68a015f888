#include <gtest/gtest.h>

#include <memory>

#include "core/program/UndoStack.h"
#include "probes/ProbeComponent.h"
#include "probes/TipData.h"
#include "probes/UndoSetActive.h"
#include "probes/load_probes.h"
#include "probes/set_active_tip.h"
#include "probes/tests/ProbeTestProgram.h"

namespace {

class TipChange : public ProbeTestProgram {
 protected:
  // A wrist probe with tips T1A0B0 and T1A90B90, and a selection of the first.
  void SetUp() override {
    ProbeTestProgram::SetUp();
    program->DisplayState = 0x20000;  // command text is made
    probe = new CVTXload_probes(program.get(), CBitVector(), L"WRIST");
    SetActiveProbe(program.get(), probe);
    new CProbeComponent(program.get(), L"PHS_HEAD",
                        L"autojoint 0 0 -50 0 0 -1 0 7.5 -180 180 wrist_b\n"
                        L"autojoint 0 0 -20 1 0 0 0 7.5 0 105 wrist_a\nconnect 0 0 -30 0 0 -1 M8\n",
                        nullptr, 0, 0, 0, 0, 0, 0, 0);
    probe->add_tip(new CProbeComponent(program.get(), L"STYLUS", L"hotspot 0 0 -40 0 0 1 4 0 fixedball\n",
                                       probe->rootComponent->get_joint(2), 0, 0, 0, 0, 0, 0, 0));
    probe->add_ph9(90.0, 90.0, 0.0, 1);
    probe->InsertAtEnd(0, 0);
    select = new CVTXset_active_tip(program.get(), CBitVector(), probe->firstTip);
    select->InsertAtEnd(0, 0);
    program->UndoStack.Clear();
  }
  CVTXload_probes* probe = nullptr;      // owned by the program
  CVTXset_active_tip* select = nullptr;  // owned by the program
};

TEST_F(TipChange, ChangedTipIsUndoneAndRedone) {
  select->create_text(0);  // the first text records nothing: there is no earlier state
  EXPECT_EQ(program->UndoStack.GetCount(), 0u);
  select->create_text(0);  // nor does an unchanged one
  EXPECT_EQ(program->UndoStack.GetCount(), 0u);

  select->read_text(L"t1a90b90", static_cast<D_TYPES::D_TYPE>(2), 0);
  EXPECT_EQ(select->GetTip(), probe->lastTip);
  select->create_text(0);
  ASSERT_EQ(program->UndoStack.GetCount(), 1u);
  auto* record = static_cast<CUndoSetActive*>(program->UndoStack.Top());
  EXPECT_EQ(record->GetKind(), UNDO_SET_ACTIVE);
  EXPECT_STREQ(record->OldTipId.GetString(), L"T1A0B0");
  EXPECT_STREQ(record->NewTipId.GetString(), L"T1A90B90");

  EXPECT_EQ(record->Undo(), 1);
  EXPECT_STREQ(select->tip_id.GetString(), L"T1A0B0");
  EXPECT_EQ(select->GetTip(), probe->firstTip);
  EXPECT_NE(record->ChangedField, 0);
  EXPECT_EQ(record->Redo(), 1);
  EXPECT_EQ(select->GetTip(), probe->lastTip);
  EXPECT_TRUE(select->tip_frame == record->NewTransform);

  program->RemoveCommand(select);
  EXPECT_EQ(record->Undo(), 0);  // the command is gone
}

TEST_F(TipChange, NothingIsRecordedWhileUndoIsDisabled) {
  select->create_text(0);
  select->read_text(L"T1A90B90", static_cast<D_TYPES::D_TYPE>(2), 0);
  program->UndoStack.Disabled = 1;
  select->create_text(0);
  program->UndoStack.Disabled = 0;
  EXPECT_EQ(program->UndoStack.GetCount(), 0u);
}

TEST_F(TipChange, UnknownTipNameIsKept) {
  select->read_text(L"T9A0B0", static_cast<D_TYPES::D_TYPE>(2), 0);
  EXPECT_EQ(select->GetTip(), nullptr);
  EXPECT_STREQ(select->tip_id.GetString(), L"T9A0B0");
  select->read_text(L"45", static_cast<D_TYPES::D_TYPE>(38), 0);
  EXPECT_NEAR(select->ComputeAngle(), 45.0, 1e-9);
}

}  // namespace
