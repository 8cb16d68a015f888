// An outside inspection program drives arm 1's machine through its link in the started
// program: its commands queue the machine's own requests in the current execute list.
#include "SOURCE/testing/HeadlessApp.h"
#include "INTERFAC/GoManual.h"
#include "INTERFAC/MachineDriver.h"
#include "INTERFAC/MachineInterface.h"
#include "INTERFAC/MachineRequests.h"
#include "core/command/CommandServices.h"
#include "core/files/MirdexLink.h"
#include "core/program/part_program.h"
#include "exec/ModalSettings.h"
#include "probes/TipData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_sent;

// The controller: keeps what it is told, completes nothing.
class CQuietDriver : public CMachineDriver {
 public:
  void ExecuteRequest(CVTXinterface*) override {}
  void GoManual() override { ++manual; }
  void StopProbe() override { ++stops; }
  int manual = 0, stops = 0;
};

class WiredMirdex : public HeadlessAppTest {
 protected:
  void SetUp() override {
    g_sent.clear();
    program = std::make_unique<CVTXpart_program>(L"remote.PRG");
    machine = MachineInterfaceOf(program.get(), 1);
    ASSERT_NE(machine, nullptr);
    machine->SetDriver(&driver);
    list = dynamic_cast<CModalSettings*>(program->ActiveSettings);
    ASSERT_NE(list, nullptr);
    link = std::make_unique<CMirdexLink>(program.get());
    link->Sent = [](const std::string& framed) { g_sent.push_back(framed); };
  }
  void TearDown() override {
    if (list) list->DeleteAllRequests();
    link.reset();
    if (machine) machine->SetDriver(nullptr);
    program.reset();
  }
  // Sends one message and answers the last reply ("" when none came).
  std::string Say(const std::string& message) {
    g_sent.clear();
    link->Receive(message);
    return g_sent.empty() ? std::string() : g_sent.back();
  }
  template <class T>
  T* Last() {
    return list->RequestTail ? dynamic_cast<T*>(list->RequestTail) : nullptr;
  }

  std::unique_ptr<CVTXpart_program> program;
  CMachineInterface* machine = nullptr;
  CModalSettings* list = nullptr;
  CQuietDriver driver;
  std::unique_ptr<CMirdexLink> link;
};

TEST_F(WiredMirdex, RemoteCommandsQueueTheMachinesRequests) {
  EXPECT_EQ(Say("XX"), "");  // outside remote mode only "CH" is heard
  EXPECT_EQ(Say("CH"), "CR\r");
  EXPECT_TRUE(link->IsRemote());
  EXPECT_EQ(driver.manual, 1);

  EXPECT_EQ(Say("MPX10Y20Z30"), "CS\r");
  auto* move = Last<MoveAbsolute>();
  ASSERT_NE(move, nullptr);
  EXPECT_DOUBLE_EQ(move->target.z, 30.0);
  EXPECT_DOUBLE_EQ(move->speed, list->m_dMoveSpeed);

  // Without an active tip nothing is measured.
  EXPECT_EQ(Say("MMX10Y20Z25"), "EFNo Tip selected\r");

  EXPECT_EQ(Say("RP90"), "");  // answered when the table has turned
  auto* table = Last<MoveRotab>();
  ASSERT_NE(table, nullptr);
  EXPECT_DOUBLE_EQ(table->angle, 90.0);
  EXPECT_EQ(table->direction, 2);

  EXPECT_EQ(Say("PG"), "");
  EXPECT_NE(Last<ReadPosition>(), nullptr);
  EXPECT_EQ(Say("EI"), "");
  EXPECT_NE(Last<GoManual>(), nullptr);

  // Speeds and units reach the execute list and the program; out-of-range speeds are
  // replaced.
  EXPECT_EQ(Say("MS150"), "CS\r");
  EXPECT_DOUBLE_EQ(list->m_dMoveSpeed, 50.0);
  EXPECT_EQ(Say("PS0"), "CS\r");
  EXPECT_DOUBLE_EQ(list->m_dTouchSpeed, 2.0);
  const double units = program->InchFactor;
  EXPECT_EQ(Say("SHI"), "CS\r");
  EXPECT_DOUBLE_EQ(program->InchFactor, 1.0);

  // The wrist angles of no tip of the probe in use are refused; no tool changer.
  EXPECT_EQ(Say("PPA0B0"), "EFRequested ph9 angles are not calibrated\r");
  EXPECT_EQ(Say("TC1"), "EFIllegal tool slot number requested\r");

  // The end waits for the queue; a cancel stops the probe and empties it.
  EXPECT_FALSE(link->EndRemoteMode());
  EXPECT_EQ(Say(std::string("\x03")), "");
  EXPECT_EQ(driver.stops, 1);
  EXPECT_FALSE(list->HasRequests());
  EXPECT_TRUE(link->EndRemoteMode());
  EXPECT_FALSE(link->IsRemote());
  // The unit factor and the speeds of the start are back.
  EXPECT_DOUBLE_EQ(program->InchFactor, units);
}

TEST_F(WiredMirdex, AMeasureCommandApproachesFromTheLastMoveTarget) {
  CVTXtip_data tip(program.get());
  ASSERT_TRUE(program->SetActiveTip(&tip, 1));
  ASSERT_EQ(Say("CH"), "CR\r");
  list->m_fPrehit = 1.5f;
  EXPECT_EQ(Say("SS0.5"), "CS\r");  // the check distance
  EXPECT_EQ(Say("MPX0Y0Z10"), "CS\r");
  EXPECT_EQ(Say("MMX0Y0Z0"), "");  // answered with the point once measured
  auto* measure = Last<MeasurePoint>();
  ASSERT_NE(measure, nullptr);
  EXPECT_EQ(measure->tip, &tip);
  EXPECT_DOUBLE_EQ(measure->m_vector.z, 1.0);
  double radius = 0.0;
  if (CommandServices().ProbeCompTipRadius) CommandServices().ProbeCompTipRadius(program.get(), &radius);
  EXPECT_NEAR(measure->prehit, 10.0 - radius, 1e-6);
  EXPECT_NEAR(measure->retract, 10.0 - radius, 1e-6);
  EXPECT_NEAR(measure->check, 0.5, 1e-6);
  // The list keeps its own distances.
  EXPECT_FLOAT_EQ(list->m_fPrehit, 1.5f);
  list->DeleteAllRequests();
  program->SetActiveTip(nullptr, 1);
}

}  // namespace
