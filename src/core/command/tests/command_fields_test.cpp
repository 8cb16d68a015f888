#include <gtest/gtest.h>

#include <memory>

#include "core/command/CommandFlags.h"
#include "core/command/CommandServices.h"
#include "core/command/DTypeInfo.h"
#include "core/command/basic_feature.h"
#include "core/program/part_program.h"
#include "core/vocabulary/Vocabulary.h"
#include "platform/afx/CPtrList.h"

namespace {
using namespace D_TYPES;

unsigned g_dimOptions = 0;

struct Fixture : ::testing::Test {
  CCommandServices saved = CommandServices();
  Fixture() {
    S_ES_X = L"X", S_ES_Y = L"Y", S_ES_Z = L"Z", S_ES_PR = L"PR", S_ES_PA = L"PA", S_ES_R = L"R";
    g_dimOptions = 0;
    CommandServices().DimensionOptionWord = [](CVTXpart_program*) { return &g_dimOptions; };
    CommandServices().Decimals = [](CVTXpart_program*) { return 3; };
  }
  ~Fixture() override { CommandServices() = saved; }

  static CString Text(CVTXcommand& c, D_TYPE type, LONG index, bool* found = nullptr) {
    CString t;
    int n = 0;
    return c.get_text(type, index, t, n, found);
  }
};

// A circle-like feature with a diameter.
class Round : public CVTXbasic_feature {
 public:
  explicit Round(CVTXpart_program* p) : CVTXbasic_feature(p, NO_FLAGS, 0, 0, CPoint3(1, 2, 3), CPoint3(0, 0, 1), L"CIR1") {}
  void gp(int type, int kind, int coords, CVTXcommand* aln, CPoint3& out, int wp) override {
    if (type == FDATA_DIAMETER) out = CPoint3(kind == FDATA_MEAS ? 10.5 : 10, 0, 0);
    else CVTXbasic_feature::gp(type, kind, coords, aln, out, wp);
  }
  void set_default_axes(int* axes) override {
    CVTXbasic_feature::set_default_axes(axes);
    if (axes[0] == 1002) axes[3] = 1006, axes[4] = 1008, axes[5] = 0;  // R and T after X, Y, Z
  }
};

// A type whose description list is built on demand.
class Described : public CVTXcommand {
 public:
  explicit Described(CVTXpart_program* p, int t) : CVTXcommand(p), m_type(t) {}
  int type() override { return m_type; }
  DTypeInfoObjectList* InitializeDTypeInformation() override {
    ++built;
    if (m_type == 5001) return nullptr;
    auto* list = new DTypeInfoObjectList(m_type);
    list->AddDType(static_cast<D_TYPE>(7), CString(L"X"), 1, 1, 0);
    list->AddDTypeEx(CString(L"Group"), 1, 0, nullptr)->AddDType(static_cast<D_TYPE>(8), CString(L"Y"), 1, 1, 0);
    return RegisterDTypeInfoList(list);
  }
  int m_type;
  int built = 0;
};
}  // namespace

TEST_F(Fixture, DefaultDimensionTableOfAFeature) {
  CVTXpart_program p;
  Round f(&p);
  struct Case { D_TYPE type; LONG index; const wchar_t* want; };
  const Case cases[] = {
      {DTYPE_AXIS, 1, L"X"},        {DTYPE_AXIS, 3, L"Z"},          {DTYPE_AXIS, 4, L"R"},
      {DTYPE_AXIS, 0, L""},         {DTYPE_AXIS, 6, L""},           {DTYPE_AXIS, 10, L""},
      {DTYPE_NOMINAL, 2, L"2"}, {DTYPE_NOMINAL, 4, L"5"},  // half the nominal diameter
      {DTYPE_DIM_MEASURED, 4, L"5.25"},  // the program's precision, trailing zeros dropped
      {DTYPE_NOMINAL, 5, L"0"},  // T axes have no nominal
      {DTYPE_EMPTY, 0, L""},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(f, c.type, c.index), CString(c.want)) << c.type << "/" << c.index;

  f.sbit(POLARBIT, 1);
  EXPECT_EQ(Text(f, DTYPE_AXIS, 1), CString(L"PR"));
  f.sbit(POLARBIT, 0);

  g_dimOptions = 0x800;
  EXPECT_EQ(Text(f, DTYPE_AXIS, 1), CString(L"X")) << "location axes whatever the option";
  EXPECT_EQ(g_dimOptions, 0x800u) << "the option is put back";
  int axes[10] = {};
  CVTXbasic_feature plain(&p);
  plain.set_default_axes(axes);
  EXPECT_EQ(axes[0], 1202);
  EXPECT_EQ(axes[3], 1206);
  EXPECT_EQ(plain.GetDTypeCount(DTYPE_AXIS), 4);
  g_dimOptions = 0;
  EXPECT_EQ(plain.GetDTypeCount(DTYPE_AXIS), 3);
  EXPECT_EQ(Text(plain, DTYPE_AXIS, 4), CString(L""));
}

TEST_F(Fixture, UidTextAndNonFeatures) {
  CVTXpart_program p;
  CVTXcommand c(&p);
  c.SetUID(4294967297ull);
  bool found = false;
  EXPECT_EQ(Text(c, DTYPE_UID, 3, &found), CString(L"4294967297"));
  EXPECT_TRUE(found);
  EXPECT_EQ(Text(c, DTYPE_AXIS, 1, &found), CString(L""));
  EXPECT_FALSE(found);
  EXPECT_EQ(c.GetDTypeCount(DTYPE_AXIS), 1);
  EXPECT_EQ(c.get_long(DTYPE_UID, 0, &found), 0);
  EXPECT_FALSE(found);
}

TEST_F(Fixture, DescriptionListsAreBuiltOncePerType) {
  CVTXpart_program p;
  Described a(&p, 5000), b(&p, 5000), none(&p, 5001);
  DTypeInfoObjectList* list = a.GetDTypeInfoList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(a.GetDTypeInfoList(), list);
  EXPECT_EQ(b.GetDTypeInfoList(), list) << "found in the registry";
  EXPECT_EQ(a.built + b.built, 1);
  // A second list for the type is not registered: the first one stays.
  EXPECT_EQ(RegisterDTypeInfoList(new DTypeInfoObjectList(5000)), list);
  ASSERT_NE(a.GetDTypeInfo(static_cast<D_TYPE>(8)), nullptr);
  EXPECT_EQ(a.GetDTypeInfo(static_cast<D_TYPE>(8))->m_name, CString(L"Y"));
  EXPECT_EQ(a.GetDTypeInfo(static_cast<D_TYPE>(9)), nullptr);
  CPtrList entries;
  EXPECT_EQ(a.EnumerateDTypes(entries), 1);
  EXPECT_EQ(entries.GetCount(), 2);

  EXPECT_EQ(none.GetDTypeInfoList(), nullptr);
  EXPECT_EQ(none.GetDTypeInfoList(), nullptr);
  EXPECT_EQ(none.built, 2) << "a null list is asked for again";
  CPtrList nothing;
  EXPECT_EQ(none.EnumerateDTypes(nothing), 0);
}
