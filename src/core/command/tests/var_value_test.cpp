#include <gtest/gtest.h>

#include "core/command/command.h"
#include "core/program/part_program.h"
#include "core/values/RiruVar.h"

TEST(VarValue, BaseCommandDefinesNoVariable) {
  CVTXpart_program p;
  CVTXcommand c(&p);
  const CRiruVar v = c.GetVarValue(L"X");
  EXPECT_EQ(v.type, CRiruVar::INTEGER);
  EXPECT_EQ(v.i, 0);
  EXPECT_TRUE(v.str.IsEmpty());
  EXPECT_EQ(v.cmd, nullptr);
}

// Assignment copies `i`, the payload of the source's kind, `type` and `keepText`; the
// target keeps its own display text unless the source's payload is a text.
TEST(VarValue, CopyTakesThePayloadOfTheSourcesKind) {
  CVTXpart_program p;
  CVTXcommand feature(&p);
  CRiruVar referred;
  struct Case {
    unsigned type;
    const wchar_t* expectText;
  };
  const Case cases[] = {
      {CRiruVar::INTEGER, L"old"}, {CRiruVar::REAL, L"old"},  {CRiruVar::POINT, L"old"},
      {CRiruVar::STRING, L"new"},  {CRiruVar::FEATURE, L"new"}, {CRiruVar::REFERENCE, L"old"},
  };
  for (const auto& c : cases) {
    CRiruVar source;
    source.type = c.type;
    source.i = 7;
    source.d = 2.5;
    source.pt = CPoint3(1, 2, 3);
    source.str = L"new";
    source.cmd = &feature;
    source.ref = &referred;
    source.keepText = 1;
    CRiruVar target;
    target.str = L"old";
    target = source;
    EXPECT_EQ(target.type, c.type);
    EXPECT_EQ(target.i, 7);
    EXPECT_EQ(target.keepText, 1);
    EXPECT_EQ(target.str, CString(c.expectText)) << c.type;
    EXPECT_EQ(target.d, c.type == CRiruVar::REAL ? 2.5 : 0.0) << c.type;
    EXPECT_EQ(target.pt, c.type == CRiruVar::POINT ? CPoint3(1, 2, 3) : CPoint3()) << c.type;
    EXPECT_EQ(target.cmd, c.type == CRiruVar::FEATURE ? &feature : nullptr) << c.type;
    EXPECT_EQ(target.ref, c.type == CRiruVar::REFERENCE ? &referred : nullptr) << c.type;
    const CRiruVar copied(source);
    EXPECT_EQ(copied.type, c.type);
    EXPECT_EQ(copied.i, 7);
  }
}

TEST(VarValue, ClearForgetsTheReferenceAndKeepsTheRest) {
  CRiruVar other;
  CRiruVar v;
  v.type = CRiruVar::REFERENCE;
  v.i = 4;
  v.ref = &other;
  v.str = L"text";
  v.d = 1.5;
  v = v;  // assignment to itself changes nothing
  EXPECT_EQ(v.ref, &other);
  EXPECT_EQ(v.i, 4);
  v.Clear();
  EXPECT_EQ(v.type, CRiruVar::INTEGER);
  EXPECT_EQ(v.i, 0);
  EXPECT_EQ(v.ref, nullptr);
  EXPECT_EQ(v.str, CString(L"text"));
  EXPECT_EQ(v.d, 1.5);
}
