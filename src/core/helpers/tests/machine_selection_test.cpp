#include "core/helpers/MachineSelection.h"

#include <gtest/gtest.h>

#include <memory>

#include "INTERFAC/MachineDriver.h"
#include "INTERFAC/MachineInterface.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/ui/CDialog.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

class NullDriver : public CMachineDriver {
 public:
  void ExecuteRequest(CVTXinterface*) override {}
};

class WidgetsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { AfxEnsureWidgetsApplication(); }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

constexpr int kCombo = 100;

// The program-start object with the first machine object, and a second program.
struct MachineSelectionTest : ::testing::Test {
  void SetUp() override {
    start = std::make_unique<CVTXpart_program>(L"start.PRG");
    program = std::make_unique<CVTXpart_program>(L"second.PRG");
    ASSERT_EQ(MachineInterfaceOf(start.get(), 1), global_machine_start);
  }
  void TearDown() override {
    machines.clear();
    program.reset();
    start.reset();
  }
  // A machine object belonging to the program-start object (free), driver bound.
  CMachineInterface* Free(const wchar_t* name, int number) {
    machines.push_back(std::make_unique<CMachineInterface>(start.get(), name, 2, 0));
    CMachineInterface* m = machines.back().get();
    m->MachineNumber = number;
    m->SetDriver(&driver);
    return m;
  }
  std::unique_ptr<CVTXpart_program> start, program;
  std::vector<std::unique_ptr<CMachineInterface>> machines;
  NullDriver driver;
};

TEST_F(MachineSelectionTest, OnlyTheFirstMachineGivesTheOfflineEntry) {
  // The second program's own off-line object has no driver: it is not offered.
  CDialog dialog(L"Machines");
  dialog.AddComboBox(kCombo);
  FillMachineCombo(&dialog, kCombo);
  ASSERT_EQ(dialog.GetListCount(kCombo), 1);
  EXPECT_EQ(dialog.GetCurSel(kCombo), 0);
  EXPECT_EQ(dialog.GetItemData(kCombo, 0), 0u);
  EXPECT_EQ(dialog.GetListItemText(kCombo, 0).CompareNoCase(S_OFFLINE.IsEmpty() ? L"OFFLINE" : S_OFFLINE), 0);
}

TEST_F(MachineSelectionTest, FreeMachinesAreOfferedAndTakenByName) {
  CMachineInterface* cmm2 = Free(L"CMM2", 2);
  CMachineInterface* slave = Free(L"CMM3", 3);
  slave->RemoteSlave = 1;
  CDialog dialog(L"Machines");
  dialog.AddComboBox(kCombo);
  FillMachineCombo(&dialog, kCombo);
  ASSERT_EQ(dialog.GetListCount(kCombo), 2);  // CMM2 and the off-line entry
  EXPECT_EQ(dialog.GetItemData(kCombo, 0), reinterpret_cast<DWORD_PTR>(cmm2));
  EXPECT_EQ(dialog.GetCurSel(kCombo), 0);

  CMachineInterface* own = MachineInterfaceOf(program.get(), 1);
  ASSERT_NE(own, nullptr);
  own->MachineNumber = -1;
  EXPECT_EQ(MachineFromCombo(&dialog, kCombo, program.get()), cmm2);
  // The program's own off-line object went, and its binding with it.
  EXPECT_EQ(program->MachineInterfaceForArm[0], nullptr);

  CString name;
  GetFreeMachineName(name);
  EXPECT_EQ(name, L"CMM2");
}

TEST_F(MachineSelectionTest, TakenCmm1SelectsTheOfflineEntry) {
  Free(L"CMM2", 2);
  CMachineInterface* cmm1 = Free(L"CMM1", 1);
  cmm1->SetPartProgram(program.get());
  CDialog dialog(L"Machines");
  dialog.AddComboBox(kCombo);
  FillMachineCombo(&dialog, kCombo);
  ASSERT_EQ(dialog.GetListCount(kCombo), 2);
  EXPECT_EQ(dialog.GetCurSel(kCombo), 1);
}

TEST_F(MachineSelectionTest, LeftOverMachinesAreDeleted) {
  // Same name, belonging to the program-start object, off line and not its arm 1.
  machines.push_back(std::make_unique<CMachineInterface>(start.get(), L"CMM7", 2, 0));
  machines.back().release()->MachineNumber = 0;
  auto countMachines = [] {
    int n = 0;
    for (CMachineInterface* m = global_machine_start; m; m = NextMachine(m)) ++n;
    return n;
  };
  const int before = countMachines();
  CMachineInterface* made = FindOrCreateMachine(L"cmm7", program.get());
  ASSERT_NE(made, nullptr);
  // The left-over is freed and a new off-line machine takes its place in the list (the
  // allocator may hand the new one the same address, so addresses prove nothing).
  EXPECT_EQ(countMachines(), before);
  EXPECT_EQ(made->MachineNumber, -1);
  EXPECT_NE(made->GetName(), L"CMM7");
  for (CMachineInterface* m = global_machine_start; m; m = NextMachine(m)) EXPECT_NE(m->GetName(), L"CMM7");
  delete made;
}

TEST_F(MachineSelectionTest, OpenPrograms) {
  EXPECT_EQ(IsOpenPartProgram(program.get()), 1);
  EXPECT_EQ(IsOpenPartProgram(start.get()), 1);
  CVTXpart_program* closed = program.get();
  program.reset();
  EXPECT_EQ(IsOpenPartProgram(closed), 0);
  EXPECT_EQ(IsOpenPartProgram(nullptr), 0);
}

}  // namespace
