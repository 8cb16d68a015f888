#include "core/callbacks/ClosestTip.h"
#include "core/callbacks/ProgramMessages.h"

#include <cmath>
#include <cstdio>

#include "core/command/CommandServices.h"
#include "core/settings/Terminal.h"
#include "core/program/GraphicsServices.h"

namespace {

constexpr double kBand = 0.00060917;  // 1 - cos 2 degrees
constexpr double kPi = 3.141592653589793;

struct TipCandidate {
  double a, b, c;
  double xx, yy, zz;
  int tip;
};

// One search: the candidates in evaluation order and the running bests.
struct Search {
  CTipSearchProbe& probe;
  CTransform frame;
  std::vector<CTipSearchProbe::Tip> tips;
  std::vector<TipCandidate> candidates;
  double bestAll = -1000000.0, bestCalibrated = -1000000.0;
  double rollAll = -1000000.0, rollCalibrated = -1000000.0;
  bool moved = false;

  const CTipSearchProbe::Tip* CalibratedMatch(int number, double a, double b, double c) const {
    for (const auto& t : tips)
      if (t.calibrated && t.number == number && std::fabs(t.a - a) <= 0.1 && std::fabs(t.b - b) <= 0.1 &&
          std::fabs(t.c - c) <= 0.1)
        return &t;
    return nullptr;
  }

  // add_tip_candidate without a C joint: one wrist position.
  void Add(int number, double b, double a, double c) {
    debug.PrintMessage(L"add_angles=%lf,%lf,%lf tipn=%d\n", b, a, c, number);
    probe.SetJoints(b, a, c);
    moved = true;
    CTransform placement;
    if (!probe.TipPlacement(number, &placement)) return;
    const CTransform rel = frame.Inverse().Combine(placement);
    const TipCandidate t{a, b, c, rel.m_matrix[0][0], rel.m_matrix[1][1], rel.m_matrix[2][2], number};
    if (t.zz > bestAll) bestAll = t.zz;
    if (CalibratedMatch(number, a, b, c) && t.zz > bestCalibrated) bestCalibrated = t.zz;
    candidates.push_back(t);
  }
};

double StepOf(const CTipSearchProbe::Joint& j, double fallback) { return j.step > 0.5 ? j.step : fallback; }

CString AngleText(double v) {
  // Up to 1e99 the text has at most 100 digits before the point.
  wchar_t buffer[128];
  if (std::swprintf(buffer, 128, L"%.1f", std::fabs(v) > 1e99 || std::fabs(v) < 1e-99 ? 0.0 : v) < 0) return L"0";
  CString s(buffer);
  while (s.GetLength() > 1 && s.Right(1) == L"0" && s.Find(L'.') >= 0) s = s.Left(s.GetLength() - 1);
  if (s.Right(1) == L".") s = s.Left(s.GetLength() - 1);
  if (s == L"-0") s = L"0";
  return s;
}

double Clamp(double v) { return v > 1 ? 1 : v < -1 ? -1 : v; }

}  // namespace

CClosestTipServices& ClosestTipServices() {
  static CClosestTipServices services;
  return services;
}

CString TipName(int number, double a, double b, double c, bool thirdAxis) {
  CString name;
  if (thirdAxis) {
    name.Format(L"T%dA%sB%sC%s", number, AngleText(a).GetString(), AngleText(b).GetString(), AngleText(c).GetString());
  } else {
    name.Format(L"T%dA%sB%s", number, AngleText(a).GetString(), AngleText(b).GetString());
  }
  return name;
}

CVTXtip_data* get_closest_tip(CVTXpart_program* program, CString& id, const double* vectorIn, double rollDegrees,
                              int interactive, const double* xVectorIn, int keepCalibrated, int absoluteRoll,
                              int trial) {
  CTipSearchProbe* probe = ClosestTipServices().ActiveProbe ? ClosestTipServices().ActiveProbe(program) : nullptr;
  if (!probe || !vectorIn ||
      (ClosestTipServices().ReadingOrImporting && ClosestTipServices().ReadingOrImporting(program)))
    return nullptr;

  double vector[3] = {vectorIn[0], vectorIn[1], vectorIn[2]};
  double xVector[3] = {};
  if (xVectorIn)
    for (int i = 0; i < 3; ++i) xVector[i] = xVectorIn[i];
  if (ClosestTipServices().AlignmentBack) {
    ClosestTipServices().AlignmentBack(program, vector);
    if (xVectorIn) ClosestTipServices().AlignmentBack(program, xVector);
  }

  Search s{*probe, CTransform(), probe->Tips(), {}};
  s.frame.LevelToVector(vector, nullptr, 0);
  if (xVectorIn) {
    s.frame.RotateToVector(CPoint3(xVector[0], xVector[1], xVector[2]), 0);
  } else {
    s.frame.RotateAboutAxis(rollDegrees * kPi / 180.0, 0);
  }
  CTransform table;
  if (GraphicsServices().RotaryTableTransform && GraphicsServices().RotaryTableTransform(program, table))
    s.frame = table.Combine(s.frame);

  CTipSearchProbe::Joint jb, ja, jc;
  const bool hasB = probe->GetJoint(1, &jb);
  const bool hasA = hasB && probe->GetJoint(2, &ja);
  const bool hasC = hasB && probe->GetJoint(3, &jc);
  const int tipCount = probe->NumberOfTips();
  const bool continuous = (probe->FirstTipType(1) & 0x100) != 0;
  const bool thirdAxis = (probe->FirstTipType(0) & 0x1000) != 0;
  const bool nc = probe->IsNCSensor();
  const bool wristData = continuous && probe->HasWristData(true);
  CVTXtip_data* result = nullptr;

  auto create = [&](int number, double a, double b, double c, bool third) {
    id = TipName(number, a, b, c, third);
    probe->AddPh9(a, b, third ? c : 0.0);
    CVTXtip_data* t = probe->SearchTip(id);
    if (!trial) probe->Reload();
    return t;
  };

  // Analytic candidates from the wrist solution.
  if (continuous && wristData && !nc) {
    std::vector<CTipSearchProbe::WristSolution> solutions;
    const double z[3] = {s.frame.m_matrix[2][0], s.frame.m_matrix[2][1], s.frame.m_matrix[2][2]};
    const int solved = probe->SolveWrist(z, &solutions);
    const double c0 = ClosestTipServices().ActiveTipC ? ClosestTipServices().ActiveTipC(program) : 0.0;
    const double c1 = c0 > 0 ? c0 - 180 : c0 + 180;
    const bool twoC = xVectorIn && hasC;
    if (solved <= 1) {
      if (interactive && ClosestTipServices().ChooseTip) {
        int index = 0, which = 0;
        double a = 0, b = 0;
        if (ClosestTipServices().ChooseTip(program, solutions, &index, &which, &a, &b)) {
          if (twoC && probe->TipComponentExists(index + 1)) {
            for (double c = jc.min; c <= jc.max; c += StepOf(jc, 0.5)) s.Add(index + 1, b, a, c);
          } else {
            result = create(index + 1, a, b, c0, thirdAxis);
          }
        }
      } else {
        for (size_t n = 1; n <= solutions.size(); ++n) {
          if (!probe->TipComponentExists(static_cast<int>(n))) continue;
          const auto& sol = solutions[n - 1];
          const int tip = static_cast<int>(n);
          auto both = [&](double b, double a) {
            s.Add(tip, b, a, c0);
            if (twoC) s.Add(tip, b, a, c1);
          };
          if (sol.kind == 1) {
            both(sol.b[0], sol.a[0]);
          } else if (sol.kind == 2) {
            s.Add(tip, sol.b[0], sol.a[0], c0);
            s.Add(tip, sol.b[1], sol.a[1], c0);
            if (twoC) {
              s.Add(tip, sol.b[0], sol.a[0], c1);
              s.Add(tip, sol.b[1], sol.a[1], c1);
            }
          } else if (sol.kind == 999) {
            if (sol.a[0] == 999 && hasA) {
              for (double a = ja.min; a <= ja.max; a += StepOf(ja, 0.5)) both(sol.b[0], a);
            } else if (sol.b[0] == 999) {
              for (double b = jb.min; b <= jb.max; b += StepOf(jb, 0.5)) both(b, sol.a[0]);
            }
          }
          if (thirdAxis)
            for (size_t j = 1; j <= solutions.size(); ++j) {
              if (!probe->TipComponentExists(static_cast<int>(j))) continue;
              for (const auto& t : s.tips)
                if (t.calibrated && t.number == static_cast<int>(j)) s.Add(t.number, t.b, t.a, t.c);
            }
        }
      }
    }
    if (s.candidates.empty()) {
      if (s.moved) probe->SetJoints(0, 0, 0);
      if (result) id = probe->TipId(result, 0);
      return result;
    }
  }

  // Grid candidates.
  if (s.candidates.empty()) {
    double step = 0.5;
    if (trial && continuous && !wristData) step = 1.0;
    if (nc) step = 5.0;
    for (int k = 1; k <= tipCount; ++k) {
      if (!probe->TipComponentExists(k)) continue;
      if (hasB && hasA) {
        for (double b = jb.min; b <= jb.max; b += StepOf(jb, step))
          for (double a = ja.min; a <= ja.max; a += StepOf(ja, step))
            for (double c = hasC ? jc.min : 0.0; c <= (hasC ? jc.max : 0.0); c += hasC ? StepOf(jc, step) : 1.0)
              s.Add(k, b, a, c);
      } else if (!hasB) {
        CTransform placement;
        if (!probe->TipPlacement(k, &placement)) continue;
        const CTransform rel = s.frame.Inverse().Combine(placement);
        const TipCandidate t{0, 0, 0, rel.m_matrix[0][0], rel.m_matrix[1][1], rel.m_matrix[2][2], k};
        if (t.zz > s.bestAll) s.bestAll = t.zz;
        s.candidates.push_back(t);
      }
    }
    // Calibrated tips compete at their own angles.
    if (!s.candidates.empty() && !trial && hasB)
      for (int l = 1; l <= tipCount; ++l) {
        if (!probe->TipComponentExists(l)) continue;
        for (const auto& t : s.tips)
          if (t.calibrated && t.number == l) s.Add(l, t.b, t.a, t.c);
      }
  }

  // Selection.
  const TipCandidate* chosen = nullptr;
  const CTipSearchProbe::Tip* existing = nullptr;
  for (const TipCandidate& t : s.candidates) {
    double roll = t.xx + t.yy;
    if (absoluteRoll) roll = std::fabs(roll);
    if (std::fabs(t.zz - s.bestAll) < kBand && roll > s.rollAll) {
      s.rollAll = roll;
      chosen = &t;
    }
    if (hasB) {
      const CTipSearchProbe::Tip* match = s.CalibratedMatch(t.tip, t.a, t.b, t.c);
      if (match && std::fabs(t.zz - s.bestCalibrated) < kBand && roll > s.rollCalibrated) {
        s.rollCalibrated = roll;
        existing = match;
      }
    }
  }

  if (!hasB) {
    if (chosen)
      for (const auto& t : s.tips)
        if (t.number == chosen->tip) {
          result = t.data;
          break;
        }
  } else {
    auto limit = [](double& v) {
      if (v > 0.9999999) v = 0.99999999;
      if (v < -0.9999999) v = -0.99999999;
    };
    limit(s.bestAll);
    limit(s.bestCalibrated);
    const size_t before = trial ? 0 : probe->Tips().size();
    if ((!existing || !keepCalibrated) && chosen) {
      result = create(chosen->tip, chosen->a, chosen->b, chosen->c, thirdAxis);
    } else if (existing && chosen) {
      if (existing->a == chosen->a && existing->b == chosen->b && existing->c == chosen->c) {
        result = existing->data;
      } else {
        const double angleExcess = std::acos(Clamp(s.bestCalibrated)) - std::acos(Clamp(s.bestAll));
        const double rollExcess = std::acos(Clamp(s.rollCalibrated / 2)) - std::acos(Clamp(s.rollAll / 2));
        const double tol =
            (ClosestTipServices().TipAngleTolerance ? ClosestTipServices().TipAngleTolerance(program) : 15.0) * kPi /
            180.0;
        if (angleExcess <= tol && (rollExcess <= tol || !hasC)) {
          result = existing->data;
        } else {
          id = TipName(chosen->tip, chosen->a, chosen->b, chosen->c, existing->thirdAxis);
          const bool automation = CommandServices().AutomationActive && CommandServices().AutomationActive();
          bool keep = automation;
          if (!automation && interactive) {
            CVTXtip_data* named = probe->SearchTip(id);
            const CString shown = named ? probe->TipId(named, 1) : id;
            const CString current = probe->TipId(existing->data, 1);
            CString question;
            question.Format(3559, shown.GetString(), current.GetString(), current.GetString());
            keep = ShowProgramMessage(program, 3559, question, 4) == 6;
          }
          result = keep ? existing->data : create(chosen->tip, chosen->a, chosen->b, chosen->c, thirdAxis);
        }
      }
    }
    if (!trial && probe->Tips().size() != before) probe->SaveTips();
  }

  if (result) id = probe->TipId(result, 0);
  if (s.moved) probe->SetJoints(0, 0, 0);
  return result;
}
