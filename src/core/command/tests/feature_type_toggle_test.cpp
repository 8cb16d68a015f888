#include <gtest/gtest.h>

#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/FeatureTypeConversion.h"
#include "core/command/FeatureTypeToggles.h"
#include "core/command/basic_feature.h"
#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"

namespace {
struct Piece { int kind; int typeCode; int index; };
std::vector<Piece> g_pieces;

// A construction of any type and kind.
class Construction : public CVTXbasic_feature {
 public:
  Construction(CVTXpart_program* p, int type, int kind, CString id = L"CIR1")
      : CVTXbasic_feature(p, NO_FLAGS, 0, 0, CPoint3(), CPoint3(0, 0, 1), id), m_type(type), m_kind(kind) {}
  int type() override { return m_type; }
  int feature() override { return m_kind; }
  void gp(int t, int k, int c, CVTXcommand* a, CPoint3& out, int wp) override {
    if (t == FDATA_DIAMETER) out = CPoint3(12.5, 0, 0);
    else CVTXbasic_feature::gp(t, k, c, a, out, wp);
  }
  int m_type, m_kind;
  std::vector<CVTXcommand*> inputs;
  double value = 0;
};

CVTXcommand* MakeCircle(CVTXpart_program* p, CBitVector, CString id, CVTXcommand** list, int count, double value,
                        int type) {
  auto* c = new Construction(p, type, 2, id);
  c->inputs.assign(list, list + count);
  c->value = value;
  return c;
}
}  // namespace

TEST(FeatureTypeToggles, CommandAndRiruForms) {
  CHelperServices saved = HelperServices();
  HelperServices().WriteCommandText = [](CVTXpart_program*, LPCWSTR, int, int kind, int, int typeCode, int index) {
    g_pieces.push_back({kind, typeCode, index});
    return 0;
  };
  CVTXpart_program p;
  struct Case { int type; void (*write)(CVTXcommand*, int); int mode; std::vector<int> kinds; };
  const Case cases[] = {
      {521, WriteCircleTypeToggle, 4, {0, 6, 0, 6}},
      {520, WriteCircleTypeToggle, 4, {0, 6, 0, 5}},
      {536, WriteCircleTypeToggle, 4, {0, 6, 0, 21}},
      {510, WritePointTypeToggle, 4, {0, 5, 0, 5}},
      {518, WritePointTypeToggle, 4, {0, 5, 0, 13}},
      {521, WriteCircleTypeToggle, 1, {0, 6, 0}},        // RIRU: no type toggle
      {527, WriteCircleTypeToggle, 1, {0, 6, 0, 12}},    // the scan-segment arc writes the full form
      {562, WriteCylinderTypeToggle, 4, {0, 10, 0, 7}},
      {521, WriteCircleTypeToggle, 2, {}},
  };
  for (const auto& k : cases) {
    Construction c(&p, k.type, 2);
    g_pieces.clear();
    k.write(&c, k.mode);
    std::vector<int> kinds;
    for (const auto& piece : g_pieces) kinds.push_back(piece.kind);
    EXPECT_EQ(kinds, k.kinds) << k.type << " mode " << k.mode;
    if (g_pieces.size() == 4) {
      EXPECT_EQ(g_pieces[1].typeCode, D_TYPES::STATIC_TOGGLE);
      EXPECT_EQ(g_pieces[1].index, 1);
      EXPECT_EQ(g_pieces[3].index, 2);
    }
  }
  HelperServices() = saved;
}

TEST(FeatureTypeToggles, ConvertersBuildTheNewConstruction) {
  RegisterCircleCreator(521, [](CVTXpart_program* p, CBitVector f, CString id, CVTXcommand** l, int n, double v) {
    return MakeCircle(p, f, id, l, n, v, 521);
  });
  RegisterCircleCreator(529, [](CVTXpart_program* p, CBitVector f, CString id, CVTXcommand** l, int n, double v) {
    return MakeCircle(p, f, id, l, n, v, 529);
  });
  static int kindAsked = -1;
  ConstructionServices().CreateConstructionOfKind = [](CVTXpart_program* p, int kind, CVTXcommand**, int) {
    kindAsked = kind;
    return static_cast<CVTXcommand*>(new Construction(p, 571, 7, L""));
  };
  CVTXpart_program p;
  Construction plane(&p, 571, 7), circleIn(&p, 521, 2);
  Construction projected(&p, 522, 2, L"CIR9");
  projected.sbit(INOUT, 1);
  CVTXcommand* out = nullptr;

  // Projected circle to best fit: the two single inputs, its diameter and id.
  ConvertCircleFromTypeToggle(&projected, L"1", D_TYPES::STATIC_TOGGLE, 2, &out, &circleIn, &plane, nullptr, 0);
  ASSERT_NE(out, nullptr);
  auto* made = static_cast<Construction*>(out);
  EXPECT_EQ(made->type(), 521);
  EXPECT_EQ(made->inputs, (std::vector<CVTXcommand*>{&circleIn, &plane}));
  EXPECT_EQ(made->value, 12.5);
  EXPECT_EQ(made->GetIdText(), CString(L"CIR9"));
  EXPECT_TRUE(made->bit(INOUT));
  delete out;

  struct NoCommand { const wchar_t* text; D_TYPES::D_TYPE type; long field; int fromType; };
  const NoCommand none[] = {
      {L"2", D_TYPES::STATIC_TOGGLE, 2, 522},   // the present type
      {L"12", D_TYPES::STATIC_TOGGLE, 2, 522},  // indices 10 to 15 are no circle type
      {L"1", D_TYPES::STATIC_TOGGLE, 2, 529},   // tangent-lines circles do not change type
      {L"1", D_TYPES::NINGUNO_TIPO, 2, 522},    // not a toggle
      {L"1", D_TYPES::STATIC_TOGGLE, 3, 522},   // no such field
      {L"1", D_TYPES::STATIC_TOGGLE, 1, 522},   // the present kind
  };
  for (const auto& k : none) {
    Construction c(&p, k.fromType, 2);
    out = reinterpret_cast<CVTXcommand*>(1);
    ConvertCircleFromTypeToggle(&c, k.text, k.type, k.field, &out, &circleIn, nullptr, nullptr, 0);
    EXPECT_EQ(out, nullptr) << k.text << " " << k.fromType;
  }

  // Feature-kind toggle: a construction of the other kind from the same inputs.
  ConvertCircleFromTypeToggle(&projected, L"6", D_TYPES::STATIC_TOGGLE, 1, &out, &circleIn, &plane, nullptr, 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(kindAsked, 6);
  EXPECT_EQ(out->feature(), 7);
  delete out;
  ConstructionServices() = CConstructionServices();
}
