#include "core/helpers/TempComp.h"

#include <cwctype>

#include "core/helpers/HelperServices.h"
#include "core/helpers/MachineMappingState.h"
#include "core/helpers/NumberFormat.h"
#include "geometry/core/Point3.h"

namespace {

constexpr int kSensors = 32;

// Ascending order of the leading positive entries.
void SortLeading(int* v) {
  for (int i = 0; i < kSensors && v[i] > 0; ++i)
    for (int j = i + 1; j < kSensors && v[j] > 0; ++j)
      if (v[j] < v[i]) std::swap(v[i], v[j]);
}

bool FirstSensorValid(const int* list) { return list[0] >= 0 && list[0] < kSensors; }

// Temperature difference from the reference, clamped to the limits.
double ClampedDelta(double t, const CTempCompData& d) {
  double delta = t - d.Reference;
  if (delta > 0 && d.Upper - d.Reference < delta) delta = d.Upper - d.Reference;
  if (delta < 0 && d.Lower - d.Reference > delta) delta = d.Lower - d.Reference;
  return delta;
}

CMachineMappingState* Arm1(CVTXpart_program* program) {
  auto fn = HelperServices().Arm1Machine;
  return fn ? fn(program) : nullptr;
}

CMachineMappingState* CurrentArm(CVTXpart_program* program) {
  auto fn = HelperServices().CurrentArmMachine;
  CMachineMappingState* m = fn ? fn(program) : nullptr;
  return m ? m : Arm1(program);
}

int Query(int (*fn)(CVTXpart_program*), CVTXpart_program* program) { return fn ? fn(program) : 0; }

double BestFitScale(CVTXpart_program* program) {
  auto fn = HelperServices().BestFitScale;
  return fn ? fn(program) : 1.0;
}

// The part data in force and the arm-1 readings; false when the part correction is off.
bool PartFactor(CVTXpart_program* program, double* factor, CTempCompData* used, double* temperature) {
  if (!Query(HelperServices().TempCompOn, program) || Query(HelperServices().TempCompCalibrating, program) ||
      Query(HelperServices().TempCompMode, program) == 3)
    return false;
  CTempCompData part;
  if (!(HelperServices().ActiveTempCompPart && HelperServices().ActiveTempCompPart(program, &part))) {
    CMachineMappingState* m = CurrentArm(program);
    if (!m) return false;
    part = m->TempPart;
  }
  CMachineMappingState* readingsFrom = Arm1(program);
  if (!readingsFrom || !FirstSensorValid(part.Sensors)) return false;
  *temperature = tempcomp_getaverage(part.Sensors, readingsFrom->TempReadings);
  *factor = 1.0 + ClampedDelta(*temperature, part) * part.Coefficient;
  *used = part;
  return true;
}

}  // namespace

LPCWSTR tempcomp_senslist2str(const int* list) {
  static CString ring[20];
  static int at = 0;
  at = (at + 1) % 20;
  CString& out = ring[at];
  out.Empty();
  if (!list || list[0] < 0) return out;
  int v[kSensors];
  for (int i = 0; i < kSensors; ++i) v[i] = list[i] >= 0 ? list[i] + 1 : list[i];
  SortLeading(v);
  for (int i = 0; i < kSensors && v[i] > 0;) {
    int j = i;
    while (j + 1 < kSensors && v[j + 1] > 0 && v[j + 1] == v[j] + 1) ++j;
    if (!out.IsEmpty()) out += global_LocaleSeparator;
    if (j == i) out.AppendFormat(L"%d", v[i]);
    else out.AppendFormat(L"%d-%d", v[i], v[j]);
    i = j + 1;
  }
  return out;
}

int tempcomp_str2senslist(LPCWSTR text, int* list) {
  if (!list) return 0;
  for (int i = 0; i < kSensors; ++i) list[i] = -1;
  if (!text) return 0;
  CString t(text);
  t.Trim(L' ');
  if (t.IsEmpty()) return 0;
  wchar_t sep = global_LocaleSeparator.IsEmpty() ? L',' : global_LocaleSeparator[0];
  for (int i = 0; i < t.GetLength(); ++i) {
    wchar_t c = t[i];
    if (!std::iswdigit(c) && c != L' ' && c != L'-' && c != L',' && c != sep) return 0;
  }
  // Blanks round a dash and repeated blanks go.
  CString n;
  int len = t.GetLength();
  for (int i = 0; i < len; ++i) {
    wchar_t c = t[i];
    if (c == L' ' && i > 0 && i < len - 1) {
      wchar_t next = t[i + 1];
      wchar_t last = n.IsEmpty() ? 0 : n[n.GetLength() - 1];
      if (next == L' ' || next == L'-' || last == L'-') continue;
    }
    n += c;
  }
  int count = 0;
  auto add = [&](int number) {
    if (number < 1 || number > kSensors || count >= kSensors) return;
    for (int k = 0; k < count; ++k)
      if (list[k] == number) return;
    list[count++] = number;
  };
  int pos = 0;
  int total = n.GetLength();
  while (pos <= total) {
    int end = pos;
    while (end < total && n[end] != sep && n[end] != L',' && n[end] != L' ') ++end;
    CString item = n.Mid(pos, end - pos);
    pos = end + 1;
    if (item.IsEmpty()) continue;
    int dash = item.Find(L'-');
    if (dash < 0) {
      add(static_cast<int>(std::wcstol(item.GetString(), nullptr, 10)));
      continue;
    }
    if (dash == 0 || dash == item.GetLength() - 1 || item.Find(L'-', dash + 1) >= 0) break;
    long a = std::wcstol(item.Left(dash).GetString(), nullptr, 10);
    long b = std::wcstol(item.Mid(dash + 1).GetString(), nullptr, 10);
    if (a > b) std::swap(a, b);
    if (a < 1) a = 1;
    if (b > kSensors) b = kSensors;
    for (long k = a; k <= b; ++k) add(static_cast<int>(k));
  }
  SortLeading(list);
  for (int i = 0; i < count; ++i) list[i] -= 1;
  return count;
}

double tempcomp_getaverage(const int* list, const double* readings) {
  if (!list || !readings) return 0.0;
  double sum = 0.0;
  int n = 0;
  for (; n < kSensors && list[n] >= 0; ++n)
    if (list[n] < kSensors) sum += readings[list[n]];
  return n > 1 ? sum / n : sum;
}

void DoTempComp(CMachineMappingState* machine, int flag, CPoint3& p) {
  if (!machine) return;
  CVTXpart_program* program = machine->GetMappingProgram();
  int mode = Query(HelperServices().TempCompMode, program);
  if (!Query(HelperServices().TempCompOn, program) || mode == 2 || mode == 3) return;
  double unit = ProgramUnitFactor(program);
  bool slave = machine->ArmConnectionType != 0 && machine->MachineNumber > 0;
  if (slave) {
    p *= 25.4 / unit;
    machine->SlaveCalibration.go_trans(0, &p.x, &p.x, 0);
    p *= unit / 25.4;
  }
  machine->MapPointAxes(p, 0);
  CMachineMappingState* block = CurrentArm(program);
  if (!block) block = machine;
  double* coordinate[3] = {&p.x, &p.y, &p.z};
  for (int axis = 0; axis < 3; ++axis) {
    const CTempCompData& d = block->TempAxis[axis];
    if (!FirstSensorValid(d.Sensors)) continue;
    double e = ClampedDelta(tempcomp_getaverage(d.Sensors, block->TempReadings), d) * d.Coefficient;
    const double origin = axis == 0 ? d.Origin.x : axis == 1 ? d.Origin.y : d.Origin.z;
    double v = *coordinate[axis] - origin;
    v = flag ? v * (1.0 + e) : v / (1.0 + e);
    *coordinate[axis] = v + origin;
  }
  machine->MapPointAxes(p, 1);
  if (slave) {
    p *= 25.4 / unit;
    machine->SlaveCalibration.out_trans(0, &p.x, &p.x, 0);
    p *= unit / 25.4;
  }
}

void PartTempComp(CVTXpart_program* program, CPoint3& p, int flag) {
  double f = 1.0, t = 0.0;
  CTempCompData part;
  if (PartFactor(program, &f, &part, &t)) {
    CPoint3 before = p;
    if (flag == 0) p -= part.Origin;
    p /= f;
    if (flag == 0) p += part.Origin;
    HelperTrace(L"TempComp data temp=%lf, coeff=%lf, ref=%lf\n", t, part.Coefficient, part.Reference);
    HelperTrace(L"Tempcomp rot_to_table PART comp %lf %lf %lf ->", before.x, before.y, before.z);
    HelperTrace(L"%lf %lf %lf : comp<\n", p.x, p.y, p.z);
  }
  p *= BestFitScale(program);
}

void PartTempCompInverse(CVTXpart_program* program, CPoint3& p, int flag) {
  p /= BestFitScale(program);
  double f = 1.0, t = 0.0;
  CTempCompData part;
  if (PartFactor(program, &f, &part, &t)) {
    CPoint3 before = p;
    if (flag == 0) p -= part.Origin;
    p *= f;
    if (flag == 0) p += part.Origin;
    HelperTrace(L"TempComp data temp=%lf, coeff=%lf, ref=%lf\n", t, part.Coefficient, part.Reference);
    HelperTrace(L"Tempcomp rot_out_table PART comp %lf %lf %lf ->", before.x, before.y, before.z);
    HelperTrace(L"%lf %lf %lf : comp>\n", p.x, p.y, p.z);
  }
}
