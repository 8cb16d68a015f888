#include <gtest/gtest.h>

#include <vector>

#include "core/command/CommandServices.h"
#include "core/command/GenArray.h"
#include "core/command/command.h"
#include "core/helpers/DeviationArrows.h"
#include "core/helpers/PointInfoRecords.h"
#include "core/program/ModalSettingsBase.h"
#include "core/program/part_program.h"
#include "core/settings/ProgramSettings.h"
#include "features/PointInfo.h"

namespace {

// A complete alignment that shifts machine points by -100 in X into the part and by a
// further +1 in Z into CAD.
class CShiftAlignment : public CVTXcommand {
 public:
  using CVTXcommand::CVTXcommand;
  int is_alignment() override { return 1; }
  int check_align(int& mask) override {
    mask = 0;
    return 1;
  }
  void aaforw(int kind, int pair, double* in, double* out, int, CVTXcommand*) override {
    for (int i = 0; i < 3; ++i) out[i] = in[i];
    if (kind == 1) return;
    out[0] -= 100.0;
    if (pair == 1) out[2] += 1.0;
  }
};

// A feature with hits: measured points, vectors and nominals in machine coordinates.
class CHitFeature : public CVTXcommand {
 public:
  using CVTXcommand::CVTXcommand;
  ~CHitFeature() override { delete_pointinfoarray(&records); }
  void get_points(int item, int kind, int, CVTXcommand*, int* count, CVTXGenArray*& array, int) override {
    const std::vector<CPoint3>& src = item == 1 ? vectors : kind == 3 ? measured : nominal;
    array = new CVTXGenArray(3 * sizeof(double), 16);
    for (const CPoint3& p : src) {
      const double xyz[3] = {p.x, p.y, p.z};
      array->Add(xyz);
    }
    *count = static_cast<int>(src.size());
  }
  CArray<CVTXPointInfo*, CVTXPointInfo*>* get_PointInfoArray() override { return &records; }
  std::vector<CPoint3> measured, vectors, nominal;
  CArray<CVTXPointInfo*, CVTXPointInfo*> records;
};

struct Drawn {
  static inline std::vector<double> arrows;   // lengths
  static inline std::vector<double> markers;  // sizes
};

struct ArrowProgram {
  ArrowProgram() : feature(&p), alignment(&p) {
    p.ActiveSettings = new CModalSettingsBase(&p);  // the program deletes it
    p.ActiveSettings->CurrentAlignment = &alignment;
    CProgramSettings& s = ProgramSettings(&p);
    s.show_hit_dev = 1, s.dev_tol = 0.005, s.dev_arrow_mult = 2.0;
    Drawn::arrows.clear(), Drawn::markers.clear();
    auto& g = AnalysisDrawServices();
    g.AddAnalysisArrow = [](CVTXpart_program*, CGraphicsDrawRequest&, const CPoint3&, const CPoint3&, double length,
                            int, int draw) {
      if (draw) Drawn::arrows.push_back(length);
      return 1;
    };
    g.AddAnalysisMarker = [](CVTXpart_program*, CGraphicsDrawRequest&, const CPoint3&, const CPoint3&, double size,
                             int draw) {
      if (draw) Drawn::markers.push_back(size);
      return 1;
    };
    // 0.3 off the nominal along X; exactly on the nominal.
    feature.measured = {CPoint3(110.3, 0, 0), CPoint3(120, 5, 0)};
    feature.nominal = {CPoint3(110, 0, 0), CPoint3(120, 5, 0)};
    feature.vectors = {CPoint3(1, 0, 0), CPoint3(0, 1, 0)};
  }
  ~ArrowProgram() {
    p.ActiveSettings->CurrentAlignment = nullptr;
    AnalysisDrawServices() = CAnalysisDrawServices();
  }
  CVTXpart_program p;
  CHitFeature feature;
  CShiftAlignment alignment;
};

TEST(DeviationArrows, FillsRecordsAndDrawsAnArrowOrAMarker) {
  ArrowProgram t;
  EXPECT_EQ(draw_deviation_arrow(&t.feature, 1), 1);
  ASSERT_EQ(t.feature.records.GetSize(), 2);
  const CVTXPointInfo* a = t.feature.records[0];
  EXPECT_NEAR(a->m_deviation, 0.3, 1e-12);
  EXPECT_NEAR(a->m_measuredPosition.x, 10.3, 1e-12);  // part coordinates
  EXPECT_NEAR(a->m_nominalPosition.z, 1.0, 1e-12);    // CAD coordinates
  EXPECT_NEAR(a->m_measuredVector.x, 1.0, 1e-12);
  EXPECT_EQ(t.feature.records[1]->m_deviation, 0.0);
  ASSERT_EQ(Drawn::arrows.size(), 1u);
  EXPECT_NEAR(Drawn::arrows[0], 0.6, 1e-12);  // deviation times the multiplier
  ASSERT_EQ(Drawn::markers.size(), 1u);       // a zero deviation gets a marker
  EXPECT_NEAR(Drawn::markers[0], 0.01, 1e-12);
}

TEST(DeviationArrows, HiddenDeviationsLeaveRecordsAloneUnlessNotDrawing) {
  ArrowProgram t;
  ProgramSettings(&t.p).show_hit_dev = 0;
  draw_deviation_arrow(&t.feature, 1);
  EXPECT_EQ(t.feature.records.GetSize(), 0);
  EXPECT_TRUE(Drawn::arrows.empty());
  draw_deviation_arrow(&t.feature, 0);
  ASSERT_EQ(t.feature.records.GetSize(), 2);
  EXPECT_NEAR(t.feature.records[0]->m_deviation, 0.3, 1e-12);
  EXPECT_TRUE(Drawn::arrows.empty());
}

TEST(DeviationArrows, WithoutAnAlignmentThePointsStayInMachineCoordinates) {
  ArrowProgram t;
  t.p.ActiveSettings->CurrentAlignment = nullptr;
  EXPECT_EQ(draw_deviation_arrow(&t.feature, 1), 1);  // nothing to draw without an alignment
  EXPECT_EQ(t.feature.records.GetSize(), 0);
  draw_deviation_arrow(&t.feature, 0);
  ASSERT_EQ(t.feature.records.GetSize(), 2);
  EXPECT_NEAR(t.feature.records[0]->m_measuredPosition.x, 110.3, 1e-12);
}

TEST(DeviationArrows, RegisteredAsTheCommandModelsArrowDrawing) {
  ArrowProgram t;
  ASSERT_NE(CommandServices().graphics.DrawDeviationArrow, nullptr);
  EXPECT_EQ(CommandServices().graphics.DrawDeviationArrow(&t.feature), 1);
  EXPECT_EQ(Drawn::arrows.size(), 1u);
}

}  // namespace
