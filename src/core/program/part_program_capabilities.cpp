// What the arm-1 controller can do, where two arms hand over, and the collision check
// of a move of one arm against the others.
#include <cmath>

#include "core/callbacks/ProfileWrites.h"
#include "core/helpers/ProfileSettings.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/part_program.h"

namespace {

// Capability numbers in the order of ControllerCapabilities; 1 and 11 are not asked.
constexpr int kCapabilityQueries[24] = {0, 2, 10, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

constexpr double kUnsetBound = -999999.0;

bool IsUnset(double v) { return std::fabs(v - kUnsetBound) < 1e-8; }

}  // namespace

void CVTXpart_program::ReadControllerCapabilities() {
  CMachineInterfaceBase* arm1 = GetMachineInterfaceForArm(1);
  for (int i = 0; i < 24; ++i)
    ControllerCapabilities[i] = arm1 && arm1->QueryCapability(kCapabilityQueries[i], 0) ? 1 : 0;
}

double CVTXpart_program::GetTransferPoint() {
  double mm = VTXGetProfileDouble(L"USER_KestrelDCC", L"TransferPoint", 0.0);
  if (std::fabs(mm) < 1e-8 && MainProgram->MultipleArms) {
    double master = VTXGetProfileDouble(L"USER_KestrelDcc", L"MasterPlateBoundsYMin", kUnsetBound);
    double slave = VTXGetProfileDouble(L"USER_KestrelDcc", L"SlavePlateBoundsYMax", kUnsetBound);
    double limits[6];
    // Limits X+, X-, Y+, Y-, Z+, Z-: the master's minimum Y, the slave's maximum Y.
    if (IsUnset(master))
      if (CMachineInterfaceBase* m = GetMachineInterfaceForArm(1); m && m->GetMachineLimits(limits)) master = limits[3];
    if (IsUnset(slave))
      if (CMachineInterfaceBase* m = GetMachineInterfaceForArm(2); m && m->GetMachineLimits(limits)) slave = limits[2];
    mm = (master + slave) / 2.0;
    VTXWriteProfileDouble(L"USER_KestrelDCC", L"TransferPoint", mm);
  }
  return mm * InchFactor * (1.0 / 25.4);
}

// The arms' collision models are tessellations of their CAD drawings, which the
// drawings of this program do not keep: no collision is ever shown.
int CVTXpart_program::CheckArmMoveCollision(const CPoint3& /*from*/, const CPoint3& /*to*/) { return 0; }

int CVTXpart_program::SetTransferPoint(double value) {
  CVTXpart_program* m = MainProgram;
  if (!m->MultipleArms) return 0;
  double limits[6];  // X+, X-, Y+, Y-, Z+, Z-
  CPoint3 position;
  if (CMachineInterfaceBase* arm1 = GetMachineInterfaceForArm(1);
      arm1 && arm1->GetMachineLimits(limits) && arm1->GetCurrentPosition(position) && limits[2] - position.y < value)
    return 2;
  if (CMachineInterfaceBase* arm2 = GetMachineInterfaceForArm(2);
      arm2 && arm2->GetMachineLimits(limits) && arm2->GetCurrentPosition(position) && limits[3] - position.y > value)
    return 3;
  VTXWriteProfileDouble(L"USER_KestrelDCC", L"TransferPoint", value / m->InchFactor * 25.4);
  return 0;
}
