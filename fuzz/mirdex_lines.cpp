// Lines from the outside inspection program: cut into messages as they arrive, with and
// without checksums, in and out of remote mode, against a machine that accepts all.
#include <string>

#include "core/files/MirdexLink.h"
#include "core/program/part_program.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ProgramGlobals.h"

namespace {
struct AcceptingMachine : CMirdexMachine {
  int ExecuteMode() override { return 0; }
  void DeleteRequests() override {}
  bool HasRequests() override { return false; }
  void GoManual() override {}
  void StopProbe() override {}
  bool HasActiveTip() override { return true; }
  bool HasWrist() override { return true; }
  double ProbeRadius() override { return 1.0; }
  bool QueueMoveAbsolute(const CPoint3&) override { return true; }
  bool QueueMeasurePoint(const CPoint3&, const CPoint3&, double, double) override { return true; }
  bool QueueWristMove(double, double) override { return true; }
  bool QueueTableMove(double) override { return true; }
  bool QueueReadPosition() override { return true; }
  bool QueueManualHit(const CString&) override { return true; }
  bool QueueGoManual() override { return true; }
  int ToolSlots() override { return 8; }
  double MoveSpeed() override { return 10; }
  double TouchSpeed() override { return 1; }
  void SetSpeeds(double, double) override {}
  double UnitFactor() override { return 1; }
  void SetUnitFactor(double) override {}
  bool AskOperator(const CString&, CString& answer) override {
    answer = L"OK";
    return true;
  }
  void ShowStatus(const CString&) override {}
};
AcceptingMachine machine;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::UseFuzzFolders();
  MirdexServices().MachineOf = [](CVTXpart_program*) -> CMirdexMachine* { return &machine; };
  {
    CVTXpart_program program;
    CMirdexLink link(&program);
    std::string buffer(reinterpret_cast<const char*>(data), size);
    std::string message;
    link.Receive("CH");
    while (CMirdexLink::TakeMessage(buffer, message)) {
      link.Receive(message);
      CPoint3 p(1, 2, 3);
      link.RequestCompleted(&p);
    }
    link.EndRemoteMode();
  }
  MirdexServices() = CMirdexServices();
  return 0;
}
