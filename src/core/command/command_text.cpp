// Text regeneration of a command, RIRU export warnings, earlier measurements as array
// elements and the neutral answers of the statistics evaluations.
#include <cstdlib>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/MaxMinDev.h"
#include "core/command/command.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "core/values/RiruVar.h"
#include "platform/afx/CArray.h"
#include "platform/afx/CStringList.h"
#include "core/helpers/UpdateGlobalParameters.h"

namespace {
constexpr DWORD kShowHidden = 0x40;

DWORD DisplayOptions(CVTXpart_program* p) {
  auto fn = CommandServices().DisplayOptionWord;
  return fn && p ? fn(p) : 0;
}

// Empties a deviation array (its storage too) and marks both extremes as holding none.
void ClearEvaluation(CArray<double, double>* dev, myOwnForMaxMinDev* max, myOwnForMaxMinDev* min) {
  if (dev) dev->RemoveAll();
  if (max) max->pointIndex = -1;
  if (min) min->pointIndex = -1;
}

void Zero(std::initializer_list<double*> outs) {
  for (double* r : outs)
    if (r) *r = 0.0;
}
}  // namespace

void CVTXcommand::CallCreateText(int mode) {
  CVTXpart_program* p = m_owner;
  if (p && CommandServices().MarkReportOutOfDate) CommandServices().MarkReportOutOfDate(p);
  const DWORD options = DisplayOptions(p);
  if (bit(SBL_OWNED) && bit(HIDE_IF_BASIC_OWNED) && !(options & kShowHidden)) return;

  if (p && CommandServices().EditWindowRebuilding && CommandServices().EditWindowRebuilding(p)) {
    const int arm = GetExecutionArm(false);
    if (arm != p->CurrentLearnArm) {
      p->CurrentLearnArm = arm;
      update_global_parameters(p, nullptr, 0, 1);
    }
    update_global_parameters(p, this, 0, 1);
  }
  const bool hiddenInGroup = bit(GROUP_OWNED) && bit(HIDE_IF_GROUP_OWNED);
  const bool exporting = p && CommandServices().ExportingInspectionPlan && CommandServices().ExportingInspectionPlan(p);
  if (!hiddenInGroup || (options & kShowHidden) || exporting) create_text(mode);
  if (p && type() != 52 && CommandServices().RefreshTreeItem) CommandServices().RefreshTreeItem(p, this);
}

// Writes nothing unless the command has exactly two feature inputs whose combination
// RIRU cannot express.
static bool NotExpressibleInRiru(CVTXcommand* c) {
  CArray<CVTXcommand*, CVTXcommand*> inputs;
  c->GetDependentCommands(inputs);
  if (inputs.GetSize() != 2 || !inputs[0]->is_feature() || !inputs[1]->is_feature()) return false;
  auto conforms = CommandServices().RiruConstructionConforms;
  return conforms && !conforms(c->type(), inputs[0]->feature(), inputs[1]->feature());
}

void CVTXcommand::WriteRIRUHelperCode(PostOutFile* out) {
  if (!NotExpressibleInRiru(this)) return;
  CString line;
  line.Format(L"\n$$ Veltrix INFO: %s: %s\n", S_ES_RIRU_EXPORT_PARAMETERS_NOT_CONFORME.GetString(),
              get_id(0, 0).GetString());
  if (out)
    if (auto write = CommandServices().RiruWriteLine) write(out, line);
}

void CVTXcommand::WriteRIRUExportWarning(CStringList* warnings) {
  if (!warnings || !NotExpressibleInRiru(this)) return;
  CString text;
  text.Format(S_ES_WARNINGDIALOG_INFO.GetString(), S_ES_RIRU_EXPORT_PARAMETERS_NOT_CONFORME.GetString());
  warnings->AddTail(text + L": " + get_id(0, 0));
}

// The instance an array index selects: index n (1-based) counts the measurements from
// the oldest; a negative index also counts instances that are no measurement.
CVTXcommand* CVTXcommand::GetArrayPointer(int index) {
  const bool negative = index < 0;
  int target = std::abs(index) - 1;
  if (target < 0) target = 0;
  if (!m_prevInstance) return this;
  CVTXcommand* oldest = this;
  while (oldest->m_prevInstance && oldest->m_prevInstance != this) oldest = oldest->m_prevInstance;
  int counter = -1;
  CVTXcommand* best = this;
  CVTXcommand* c = oldest;
  do {
    if (c->m_measureCount >= 0 || negative) ++counter;
    if (counter == target) return std::abs(c->m_measureCount) < target ? best : c;
    if (std::abs(c->m_measureCount) > std::abs(best->m_measureCount)) best = c;
    c = c->m_instanceRing;
  } while (c && c != oldest);
  return target > std::abs(best->m_measureCount) ? best : this;
}

CVTXcommand* CVTXcommand::GetArrayItemFromArrayExpression(CString const& expression) {
  auto fn = CommandServices().FlatArrayIndex;
  return fn ? GetArrayPointer(fn(this, expression)) : nullptr;
}

CString CVTXcommand::ConvertCmdToArrayExpression() {
  if (!m_instanceRing) return CString();
  const int n = GetMeasureCount(COUNT_OWN) + 1;
  if (auto fn = CommandServices().ArraySubscript) {
    CString s;
    if (fn(this, n, s)) return s;
  }
  CString s;
  s.Format(L"[%d]", n);
  return s;
}

CRiruVar CVTXcommand::GetVarValue(CString const&) { return CRiruVar(); }

// ---------------------------------------------------------------- statistics defaults

void CVTXcommand::useaxismaxminave(double*, double* b, double* c, double* d, int, double,
                                   CArray<double, double>* dev, myOwnForMaxMinDev* mx, myOwnForMaxMinDev* mn) {
  Zero({b, c, d});
  ClearEvaluation(dev, mx, mn);
}
void CVTXcommand::maxminave(double*, double* b, double* c, double* d, CArray<double, double>* dev,
                            myOwnForMaxMinDev* mx, myOwnForMaxMinDev* mn) {
  Zero({b, c, d});
  ClearEvaluation(dev, mx, mn);
}
void CVTXcommand::flatness(double* a, CArray<double, double>* dev, myOwnForMaxMinDev* mx, myOwnForMaxMinDev* mn,
                           CPoint3&, CPoint3&) {
  Zero({a});
  ClearEvaluation(dev, mx, mn);
}
void CVTXcommand::roundness(double* a, CArray<double, double>* dev, myOwnForMaxMinDev* mx, myOwnForMaxMinDev* mn,
                            CPoint3&, CPoint3&, double*) {
  Zero({a});
  ClearEvaluation(dev, mx, mn);
}
void CVTXcommand::straitness(double* a, CArray<double, double>* dev, myOwnForMaxMinDev* mx, myOwnForMaxMinDev* mn,
                             CPoint3&, CPoint3&, double*) {
  Zero({a});
  ClearEvaluation(dev, mx, mn);
}
void CVTXcommand::runout(double*, double*, double* c, CArray<double, double>* dev, myOwnForMaxMinDev* mx,
                         myOwnForMaxMinDev* mn) {
  Zero({c});
  ClearEvaluation(dev, mx, mn);
}
void CVTXcommand::profile(int, double* a, double* b, double* c, double* d, CArray<double, double>* dev,
                          myOwnForMaxMinDev* mx, myOwnForMaxMinDev* mn) {
  Zero({a, b, c, d});
  ClearEvaluation(dev, mx, mn);
}
