#include <gtest/gtest.h>

#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/ConstructionsFromDialog.h"
#include "core/command/DrawPointFeature.h"
#include "core/command/FeatureTypeConversion.h"
#include "core/command/basic_feature.h"
#include "core/program/part_program.h"
#include "platform/afx/SimpleExceptions.h"

namespace {
class Input : public CVTXbasic_feature {
 public:
  Input(CVTXpart_program* p, int kind) : CVTXbasic_feature(p), m_kind(kind) {}
  int feature() override { return m_kind; }
  int m_kind;
};

// A made construction remembers its group.
class Made : public CVTXbasic_feature {
 public:
  Made(CVTXpart_program* p, int type, CString id, CVTXcommand** list, int n)
      : CVTXbasic_feature(p, NO_FLAGS, n, 0, CPoint3(), CPoint3(0, 0, 1), id), m_type(type) {
    for (int i = 0; i < n; ++i) group.push_back(list[i]);
  }
  int type() override { return m_type; }
  int m_type;
  std::vector<CVTXcommand*> group;
};

template <int T>
CVTXcommand* MakeCircle(CVTXpart_program* p, CBitVector, CString id, CVTXcommand** l, int n, double) {
  return new Made(p, T, id, l, n);
}

void DeleteChain(CVTXcommand* c) {
  while (c) {
    CVTXcommand* next = c->GetNext();
    c->SetNextLink(nullptr);
    if (next) next->SetPrevLink(nullptr);
    delete c;
    c = next;
  }
}
}  // namespace

TEST(Constructions, GroupsFromTheDialog) {
  RegisterCircleCreator(521, MakeCircle<521>);
  RegisterCircleCreator(522, MakeCircle<522>);
  RegisterCircleCreator(525, MakeCircle<525>);
  CVTXpart_program p;
  Input c1(&p, 2), plane(&p, 7), c2(&p, 2), c3(&p, 2), c4(&p, 2), c5(&p, 2);
  CVTXcommand* five[] = {&c1, &plane, &c2, &c3, &c4};

  // Projection in pairs: circles without a plane are projected alone.
  CVTXcommand* chain = nullptr;
  CString id = L"CIR1";
  CVTXcommand* first = CreateCircleConstructions(&chain, five, 5, 521, 522, &id, 2, 0.0, CBitVector());
  ASSERT_NE(first, nullptr);
  std::vector<std::vector<CVTXcommand*>> groups = {static_cast<Made*>(first)->group};
  for (CVTXcommand* c = chain; c; c = c->GetNext()) groups.push_back(static_cast<Made*>(c)->group);
  const std::vector<std::vector<CVTXcommand*>> want = {
      {&c1, &plane}, {&c2, nullptr}, {&c3, nullptr}, {&c4, nullptr}};
  EXPECT_EQ(groups, want);
  EXPECT_EQ(static_cast<Made*>(first)->GetIdText(), CString(L"CIR1"));
  EXPECT_EQ(static_cast<Made*>(chain)->GetIdText(), CString(L"")) << "further commands get ids of their own";
  delete first;
  DeleteChain(chain);

  // Six inputs in threes, type unchanged: nothing answered, both commands in the chain.
  CVTXcommand* six[] = {&c1, &c2, &c3, &c4, &c5, &plane};
  chain = nullptr;
  id = L"CIR2";
  EXPECT_EQ(CreateCircleConstructions(&chain, six, 6, 525, 525, &id, 3, 0.0, CBitVector()), nullptr);
  ASSERT_NE(chain, nullptr);
  ASSERT_NE(chain->GetNext(), nullptr);
  EXPECT_EQ(chain->GetNext()->GetNext(), nullptr);
  DeleteChain(chain);

  // Best fit takes all inputs in one command, also without a change of type.
  chain = nullptr;
  CVTXcommand* all = CreateCircleConstructions(&chain, six, 3, 521, 521, &id, 1, 0.0, CBitVector());
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(static_cast<Made*>(all)->group.size(), 3u);
  EXPECT_EQ(chain, nullptr);
  delete all;

  EXPECT_EQ(CreateCircleConstructions(&chain, six, 3, 521, 600, &id, 1, 0.0, CBitVector()), nullptr);
  EXPECT_EQ(CreateCircleConstructions(&chain, nullptr, 3, 521, 522, &id, 1, 0.0, CBitVector()), nullptr);
  CVTXcommand* none = CreateCircleConstructions(&chain, six, 0, 521, 522, &id, 1, 0.0, CBitVector());
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(static_cast<Made*>(none)->group.empty());
  delete none;
}

TEST(Constructions, PointFeaturesAreDrawnWithTheirDeviationColour) {
  CCommandServices saved = CommandServices();
  static unsigned drawnColour = 0;
  static double pointSize = -1;
  static int arrows = 0;
  static int deviationColours = 1;
  auto& g = CommandServices().graphics;
  g.DefaultFeatureColour = [](CVTXpart_program*) { return 7u; };
  g.DeviationColours = [](CVTXpart_program*) { return deviationColours; };
  g.DeviationColour = [](CVTXpart_program*, double dev, double, double) { return dev > 0.15 ? 99u : 1u; };
  g.AddLabel = [](CVTXpart_program*, const CGraphicsRecord& r, const CPoint3&, const CString&, const CPoint3&) {
    drawnColour = r.colour;
    return 5u;
  };
  g.AddPoint = [](CVTXpart_program*, const CGraphicsRecord&, const CPoint3&, double size) {
    pointSize = size;
    return 6u;
  };
  g.DrawDeviationArrow = [](CVTXcommand*) { return ++arrows; };
  CVTXpart_program p;
  CVTXbasic_feature f(&p);
  f.SetColor(7);
  double m[3] = {0, 0, 0.2};
  f.pp(FDATA_CENTROID, FDATA_MEAS, FDATA_PART, nullptr, m, 0);
  EXPECT_EQ(DrawPointFeature(&f, 0), 1);
  EXPECT_EQ(drawnColour, 99u);
  EXPECT_EQ(f.get_id_element(0), 5u);
  EXPECT_EQ(pointSize, 0.0);
  EXPECT_EQ(arrows, 1);
  deviationColours = 0;
  DrawPointFeature(&f, 0);
  EXPECT_EQ(drawnColour, 7u);
  f.SetColor(3);  // a colour of its own wins
  deviationColours = 1;
  DrawPointFeature(&f, 0);
  EXPECT_EQ(drawnColour, 3u);

  g.AddPoint = [](CVTXpart_program*, const CGraphicsRecord&, const CPoint3&, double) { return 0u; };
  bool threw = false;
  try {
    DrawPointFeature(&f, 0);
  } catch (CUserException* e) {
    threw = true;
    e->Delete();
  }
  EXPECT_TRUE(threw);
  CommandServices() = saved;
}
