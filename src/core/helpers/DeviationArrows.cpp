#include "core/helpers/DeviationArrows.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/command/CommandServices.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/PointInfoRecords.h"
#include "core/helpers/ProgramStorage.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramSettings.h"
#include "features/PointInfo.h"
#include "platform/afx/SimpleExceptions.h"

namespace {
constexpr int kMeasured = 3, kNominal = 2, kMachine = 11;
constexpr int kAnalysisList = 56;  // the display list of the graphical analysis

CVTXcommand* ProgramAlignment(CVTXpart_program* p) {
  if (auto fn = CommandServices().CurrentAlignment) return fn(p);
  CVTXpart_program* main = p->GetMainProgram() ? p->GetMainProgram() : p;
  CModalSettingsBase* s = main->ActiveSettings ? main->ActiveSettings : main->GetLearnSettings();
  return s ? s->CurrentAlignment : nullptr;
}

std::vector<CPoint3> Points(CVTXcommand* c, int item, int kind, CVTXcommand* alignment, int* count) {
  CVTXGenArray* raw = nullptr;
  int n = 0;
  c->get_points(item, kind, kMachine, alignment, &n, raw, 0);
  std::unique_ptr<CVTXGenArray> owned(raw);
  if (count) *count = n;
  std::vector<CPoint3> out;
  if (!raw || raw->GetElementSize() < static_cast<int>(3 * sizeof(double))) return out;
  for (int i = 0; i < n && i < raw->GetSize(); ++i) {
    const double* v = static_cast<const double*>(static_cast<const void*>(raw->GetItemPtr(i)));
    out.emplace_back(v[0], v[1], v[2]);
  }
  return out;
}

void Widen(CVTXpart_program* p, const CPoint3& a) {
  const double xyz[3] = {a.x, a.y, a.z};
  set_global_grid_limits(p, xyz);
}

// The drawing of the dimension output when it registered none: the element goes into
// the program's display data; the grid box takes its two ends.
int AddArrow(CVTXpart_program* p, CGraphicsDrawRequest& item, const CPoint3& origin, const CPoint3& direction,
             double length, int styleFlag, int draw) {
  if (auto fn = AnalysisDrawServices().AddAnalysisArrow) return fn(p, item, origin, direction, length, styleFlag, draw);
  Widen(p, origin);
  Widen(p, CPoint3(origin.x + direction.x * length, origin.y + direction.y * length, origin.z + direction.z * length));
  if (!draw || !p->GetDisplayData()) return 1;
  return p->AddGraphicsArrow(item, origin, direction, length, 1, 0) != 0;
}

int AddMarker(CVTXpart_program* p, CGraphicsDrawRequest& item, const CPoint3& origin, const CPoint3& direction,
              double size, int draw) {
  if (auto fn = AnalysisDrawServices().AddAnalysisMarker) return fn(p, item, origin, direction, size, draw);
  Widen(p, origin);
  if (!draw || !p->GetDisplayData()) return 1;
  return p->AddGraphicsPoint(item, origin, size) != 0;
}

CPoint3 Mapped(CVTXcommand* alignment, int kind, int pair, const CPoint3& p) {
  double in[3] = {p.x, p.y, p.z}, out[3] = {p.x, p.y, p.z};
  alignment->aaforw(kind, pair, in, out, 0, nullptr);
  return CPoint3(out[0], out[1], out[2]);
}
}  // namespace

CAnalysisDrawServices& AnalysisDrawServices() {
  static CAnalysisDrawServices services;
  return services;
}

int draw_deviation_arrow(CVTXcommand* command, int draw) {
  if (!command) return 1;
  CVTXpart_program* p = command->GetOwner();
  if (!p) return 1;
  const CProgramSettings& settings = ProgramSettings(p);
  CVTXcommand* alignment = ProgramAlignment(p);
  if (draw) {
    int mask = 0;
    if (!settings.show_hit_dev || !alignment || !alignment->check_align(mask)) return 1;
  }
  const double tolerance = settings.dev_tol;
  const double multiplier = settings.dev_arrow_mult;

  CGraphicsDrawRequest item;
  item.Owner = command;
  item.List = kAnalysisList;
  item.Type = 4;

  int count = 0;
  std::vector<CPoint3> measured = Points(command, 0, kMeasured, alignment, &count);
  std::vector<CPoint3> vectors = Points(command, 1, kMeasured, alignment, nullptr);
  std::vector<CPoint3> nominal = Points(command, 0, kNominal, alignment, nullptr);
  if (count <= 0) {
    // A point feature: its own measured point, vector and nominal point.
    CPoint3 m, v, n;
    command->gp(0, kMeasured, kMachine, alignment, m, 0);
    command->gp(1, kMeasured, kMachine, alignment, v, 0);
    command->gp(0, kNominal, kMachine, alignment, n, 0);
    measured.assign(1, m), vectors.assign(1, v), nominal.assign(1, n);
    count = 1;
  }
  count = std::min<int>(count, static_cast<int>(std::min({measured.size(), vectors.size(), nominal.size()})));

  CPointInfoArray* records = command->get_PointInfoArray();
  if (records && records->GetSize() != count) {
    delete_pointinfoarray(records);
    init_pointinfoarray(p, records, count);
  }
  const bool styleFlag = (p->DisplayState & 0x20) != 0;
  for (int i = 0; i < count; ++i) {
    CPoint3 m = measured[i], n = nominal[i], v = vectors[i];
    CPoint3 kept = m;
    if (alignment) {
      kept = Mapped(alignment, 0, 0, m);
      m = Mapped(alignment, 0, 1, m);
      n = Mapped(alignment, 0, 1, n);
      v = Mapped(alignment, 1, 0, v);
    }
    CPoint3 d(m.x - n.x, m.y - n.y, m.z - n.z);
    const double deviation = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (deviation > 0.0) d = CPoint3(d.x / deviation, d.y / deviation, d.z / deviation);
    auto colour = CommandServices().graphics.DeviationColour;
    item.Color = colour ? colour(p, deviation, tolerance, 0.0) : 0;
    int made = 1;
    if (tolerance * 0.001 < deviation * multiplier) {
      made = AddArrow(p, item, n, d, deviation * multiplier, styleFlag ? 1 : 0, draw);
    } else {
      made = AddMarker(p, item, n, CPoint3(1.0, 0.0, 0.0), tolerance * multiplier, draw);
    }
    if (!made) AfxThrowUserException();
    if (records && i < records->GetSize() && records->GetAt(i)) {
      CVTXPointInfo* r = records->GetAt(i);
      r->m_colour = item.Color;
      r->m_deviation = deviation;
      r->m_measuredPosition = kept;
      r->m_measuredVector = v;
      r->m_nominalPosition = n;
    }
  }
  return 1;
}

namespace {
const bool kRegistered = [] {
  CommandServices().graphics.DrawDeviationArrow = [](CVTXcommand* c) { return draw_deviation_arrow(c, 1); };
  return true;
}();
}  // namespace
