// The stations of the program: device positions with their transforms, and the active one.
#include <algorithm>

#include "core/command/command.h"
#include "core/program/BundledStation.h"
#include "core/program/MachineInterfaceBase.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/ProgramServices.h"
#include "core/program/UiRefresh.h"
#include "core/program/part_program.h"
#include "core/command/CommandServices.h"

BundledStation* CVTXpart_program::FindStation(int number) const {
  for (const auto& s : Stations)
    if (s->Number == number) return s.get();
  return nullptr;
}

const CTransform* CVTXpart_program::getTransformForStation(int number) const {
  const BundledStation* s = FindStation(number);
  return s ? &s->Current : nullptr;
}

int CVTXpart_program::SetStationTransform(int number, const CTransform& t) {
  BundledStation* s = FindStation(number);
  if (!s) return 0;
  s->Current = t;
  return 1;
}

int CVTXpart_program::CommitStationTransform(int number) {
  BundledStation* s = FindStation(number);
  if (!s) return 0;
  s->Reference = s->Current;
  return 1;
}

void CVTXpart_program::CommitStationTransforms() {
  for (auto& s : Stations) s->Reference = s->Current;
}

int CVTXpart_program::GetStationDelta(int number, CTransform& out) const {
  out = CTransform();
  const BundledStation* s = FindStation(number);
  if (!s) return 0;
  out = s->Reference.Inverse().Combine(s->Current);
  return 1;
}

void CVTXpart_program::GetStationLabel(int number, CString& out) const {
  out = CString();
  const int shown = FindStation(number) ? number + 1 : 1;
  CString format;
  if (!format.LoadString(2)) format = L"Station %d";
  out.Format(format.GetString(), shown);
}

int CVTXpart_program::AddStation() {
  int number = 0;
  while (FindStation(number)) ++number;
  auto s = std::make_unique<BundledStation>(this, number);
  auto at = std::lower_bound(Stations.begin(), Stations.end(), number,
                             [](const std::unique_ptr<BundledStation>& a, int n) { return a->Number < n; });
  Stations.insert(at, std::move(s));
  return number;
}

bool CVTXpart_program::EnsureFirstStation() {
  if (Stations.empty()) FindStation(AddStation())->StartMarker = 1;
  return Stations.size() > 1;
}

int CVTXpart_program::SetActiveStation(int number) {
  BundledStation* station = FindStation(number);
  if (!station) return 0;
  ActiveStationIndex = number;
  if (auto refresh = UiRefreshServices().RefreshTrackerReadouts) refresh(this);
  // The driver learns the station's flag byte.
  if (CMachineInterfaceBase* machine = GetMachineInterface(1)) {
    const int flag = station->FlagByte;
    int* outInts = nullptr;
    double* outDoubles = nullptr;
    int outIntCount = 0, outDoubleCount = 0;
    machine->ExecuteCustomCommand(9000050, &flag, 1, nullptr, 0, &outInts, &outIntCount, &outDoubles, &outDoubleCount);
    delete[] outInts;
    delete[] outDoubles;
  }
  return 1;
}

void CVTXpart_program::ResetStationMarkers() {
  for (auto& s : Stations) s->FlagByte = 0, s->StartMarker = 0;
  if (!Stations.empty()) Stations.front()->StartMarker = 1;
}

bool CVTXpart_program::CheckStartStation() {
  if (ActiveStationIndex == 0) return true;
  auto ask = CommandServices().MessageBox;
  const int answer =
      ask ? ask(this, 0, L"Execution must start with station 1. \nWould you like to change to station 1?", 1) : 2;
  if (answer == 2) {
    SetExecuteListFlagOnAllArms(SUSPENDED, 1, 1);
    return false;
  }
  ResetStationMarkers();
  SetActiveStation(0);
  return true;
}

int CVTXpart_program::DeleteStation(int index) {
  if (index < 0 || index >= static_cast<int>(Stations.size())) return 1;
  Stations.erase(Stations.begin() + index);
  return 1;
}
