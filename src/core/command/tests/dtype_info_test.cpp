#include <gtest/gtest.h>

#include <memory>

#include "core/command/DTypeInfo.h"
#include "core/command/DTypes.h"
#include "core/helpers/HelperServices.h"
#include "core/program/part_program.h"
#include "platform/afx/CPtrList.h"

using namespace D_TYPES;

namespace {

CString TextOf(const D_TYPE2& v) {
  CString out;
  v.GetText(out);
  return out;
}

// The active program with a display precision and units of the case.
class ActiveProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    savedHelpers = HelperServices();
    savedActive = global_part_program_active;
    global_part_program_active = &program;
    HelperServices().DisplayPrecision = [](CVTXpart_program*) { return precision; };
    HelperServices().UnitFactor = [](CVTXpart_program*) { return unitFactor; };
  }
  void TearDown() override {
    HelperServices() = savedHelpers;
    global_part_program_active = savedActive;
  }
  static int precision;
  static double unitFactor;
  CVTXpart_program program;
  CHelperServices savedHelpers;
  CVTXpart_program* savedActive = nullptr;
};
int ActiveProgram::precision = 4;
double ActiveProgram::unitFactor = 25.4;

}  // namespace

TEST_F(ActiveProgram, ValueObjectsPrintTheirKindOfText) {
  struct Case {
    int precision;
    double unitFactor;  // 1 inch, 25.4 millimetre
    std::unique_ptr<D_TYPE2> value;
    int kind;
    const wchar_t* text;
  };
  Case cases[] = {
      {4, 25.4, std::make_unique<D_TYPELong>(5, 3), 1, L"  5"},
      {4, 25.4, std::make_unique<D_TYPELong>(5, 0), 1, L"5"},
      {4, 25.4, std::make_unique<D_TYPEDouble>(2.5, D_TYPEDouble::Width{10}), 2, L"  2.500000"},
      {4, 25.4, std::make_unique<D_TYPEDouble>(2.5, 1), 2, L"2.5"},
      {4, 25.4, std::make_unique<D_TYPEDouble>(2.5, 0), 2, L"2.5"},
      // The program's precision: one decimal fewer in millimetres, trailing zeros go.
      {4, 25.4, std::make_unique<D_TYPEDouble>(1.23456, 1), 2, L"1.235"},
      {4, 1.0, std::make_unique<D_TYPEDouble>(1.23456, 1), 2, L"1.2346"},
      {4, 25.4, std::make_unique<D_TYPEDouble>(-0.00001, 1), 2, L"0"},
      {4, 25.4, std::make_unique<D_TYPEDouble>(3.0, 1), 2, L"3"},
      // Full precision: seven decimals.
      {4, 25.4, std::make_unique<D_TYPEDouble>(1.23456789, 0), 2, L"1.2345679"},
      {4, 25.4, std::make_unique<D_TYPEDouble>(1e120, 0), 2, L"0"},
      {4, 25.4, std::make_unique<D_TYPEText>(CString(L"CIR1")), 0, L"CIR1"},
      {4, 25.4, std::make_unique<D_TYPE2>(), -1, L""},
  };
  for (const Case& c : cases) {
    precision = c.precision;
    unitFactor = c.unitFactor;
    EXPECT_EQ(c.value->GetType(), c.kind) << c.text;
    EXPECT_EQ(TextOf(*c.value), CString(c.text)) << c.text;
  }
  D_TYPEDouble d(1.0, 1);
  d.SetValue(7.25);
  EXPECT_EQ(d.GetValue(), 7.25);
}

TEST(DTypeInfo, EntriesGroupsAndLookUps) {
  DTypeInfoObjectList list(42);
  ASSERT_EQ(list.AddDType(static_cast<D_TYPE>(2), CString(L"ID"), 1, 1, 0), 1);
  const long showCode = 3;
  DTypeInfoObjectList* group = list.AddDTypeEx(CString(L"Settings"), 2, 1, &showCode);
  ASSERT_NE(group, nullptr);
  group->AddDType(static_cast<D_TYPE>(175), CString(L"PRECISION"), 1, 1, 1);
  list.AddDType(static_cast<D_TYPE>(175), CString(L"LATER"), 1, 0, 0);

  const DTypeInfoObject& g = *list.Entries()[1];
  EXPECT_TRUE(g.IsGroup());
  EXPECT_EQ(g.m_type, NINGUNO_TIPO);
  EXPECT_EQ(g.m_first, 2);
  EXPECT_EQ(g.m_second, 1);
  EXPECT_EQ(g.m_third, 1);
  EXPECT_EQ(g.m_fourth, 3);

  // The group's entry comes first, at the group's place.
  ASSERT_NE(list.FindDType(static_cast<D_TYPE>(175)), nullptr);
  EXPECT_EQ(list.FindDType(static_cast<D_TYPE>(175))->m_name, CString(L"PRECISION"));
  EXPECT_EQ(list.FindDType(static_cast<D_TYPE>(9)), nullptr);
  EXPECT_EQ(list.FindDTypeByName(CString(L"Precision")), 175);
  EXPECT_EQ(list.FindDTypeByName(CString(L"Settings")), NINGUNO_TIPO);  // groups are not fields
  EXPECT_EQ(list.FindDTypeByName(CString(L"none")), NINGUNO_TIPO);

  CPtrList fields;
  EXPECT_EQ(list.CollectDTypes(fields), 1);
  ASSERT_EQ(fields.GetCount(), 3);
  for (POSITION pos = fields.GetHeadPosition(); pos;)
    EXPECT_FALSE(static_cast<DTypeInfoObject*>(fields.GetNext(pos))->IsGroup());

  const DTypeInfoObject plain;
  EXPECT_EQ(plain.m_first, 1);
  EXPECT_EQ(plain.m_type, NINGUNO_TIPO);
  EXPECT_TRUE(plain.m_name.IsEmpty());
  EXPECT_FALSE(plain.IsGroup());
}

TEST(DTypeInfo, CopiesAreDeepAndValueDescriptionsSortAsText) {
  DTypeInfoObjectList list(7);
  list.m_description = L"probe";
  list.AddDTypeEx(CString(L"Group"), 1, 0, nullptr)->AddDType(static_cast<D_TYPE>(8), CString(L"Y"), 1, 1, 0);
  EXPECT_EQ(list.AddValueDescription(2, 1, CString(L"two")), 1);
  EXPECT_EQ(list.AddValueDescription(10, 1, CString(L"ten")), 1);
  EXPECT_EQ(list.AddValueDescription(2, 1, CString(L"again")), 0);  // described already

  DTypeInfoObjectList copy;
  copy.CopyFrom(list);
  EXPECT_EQ(copy.CommandType(), 7);
  EXPECT_EQ(copy.m_description, CString(L"probe"));
  ASSERT_EQ(copy.Entries().size(), 1u);
  ASSERT_NE(copy.Entries()[0]->m_subList, nullptr);
  EXPECT_NE(copy.Entries()[0]->m_subList.get(), list.Entries()[0]->m_subList.get());
  // Changing the original afterwards leaves the copy as it was.
  list.Entries()[0]->m_subList->AddDType(static_cast<D_TYPE>(9), CString(L"Z"), 1, 1, 0);
  EXPECT_EQ(copy.FindDType(static_cast<D_TYPE>(9)), nullptr);
  EXPECT_NE(copy.FindDType(static_cast<D_TYPE>(8)), nullptr);

  const auto values = copy.ValueDescriptions();
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0]->text, CString(L"ten"));  // "10:1" sorts before "2:1"
  EXPECT_EQ(values[1]->text, CString(L"two"));
  ASSERT_NE(copy.FindValueDescription(2, 1), nullptr);
  EXPECT_EQ(copy.FindValueDescription(2, 1)->text, CString(L"two"));
  EXPECT_EQ(copy.FindValueDescription(3, 1), nullptr);

  DTypeInfoObject entry;
  entry.CopyFrom(*list.Entries()[0]);
  EXPECT_TRUE(entry.IsGroup());
  EXPECT_NE(entry.m_subList->FindDType(static_cast<D_TYPE>(9)), nullptr);
}
