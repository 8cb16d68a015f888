#include "platform/afx/CObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CTestShape : public CObject {
  DECLARE_DYNAMIC(CTestShape)
};
IMPLEMENT_DYNAMIC(CTestShape, CObject)

class CTestCircle : public CTestShape {
  DECLARE_DYNCREATE(CTestCircle)

 public:
  double m_radius = 1.0;
};
IMPLEMENT_DYNCREATE(CTestCircle, CTestShape)

// A serialisable class without the archive: the run-time class part of IMPLEMENT_SERIAL.
class CTestArc : public CTestCircle {
  DECLARE_DYNCREATE(CTestArc)
};
CObject* CTestArc::CreateObject() { return new CTestArc; }
AFX_IMPLEMENT_RUNTIMECLASS(CTestArc, CTestCircle, VERSIONABLE_SCHEMA | 3, CTestArc::CreateObject)

class CTestOther : public CObject {
  DECLARE_DYNAMIC(CTestOther)
};
IMPLEMENT_DYNAMIC(CTestOther, CObject)

TEST(RuntimeClass, IsKindOfFollowsTheHierarchy) {
  const CTestArc arc;
  const CTestCircle circle;
  const CTestOther other;
  struct Case {
    const CObject* object;
    const CRuntimeClass* cls;
    BOOL kind;
  };
  const Case cases[] = {
      {&arc, RUNTIME_CLASS(CTestArc), TRUE},         {&arc, RUNTIME_CLASS(CTestCircle), TRUE},
      {&arc, RUNTIME_CLASS(CTestShape), TRUE},       {&arc, RUNTIME_CLASS(CObject), TRUE},
      {&circle, RUNTIME_CLASS(CTestArc), FALSE},     {&circle, RUNTIME_CLASS(CTestShape), TRUE},
      {&other, RUNTIME_CLASS(CTestShape), FALSE},    {&other, RUNTIME_CLASS(CObject), TRUE},
      {&arc, nullptr, FALSE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.object->IsKindOf(c.cls), c.kind)
        << c.object->GetRuntimeClass()->m_lpszClassName << " of " << (c.cls ? c.cls->m_lpszClassName : "null");
  EXPECT_STREQ(arc.GetRuntimeClass()->m_lpszClassName, "CTestArc");
  EXPECT_EQ(RUNTIME_CLASS(CTestArc)->m_nObjectSize, static_cast<int>(sizeof(CTestArc)));
}

TEST(RuntimeClass, CreatesObjectsByName) {
  std::unique_ptr<CObject> arc(CRuntimeClass::CreateObject("CTestArc"));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->GetRuntimeClass(), RUNTIME_CLASS(CTestArc));

  std::unique_ptr<CObject> circle(CRuntimeClass::CreateObject(L"CTestCircle"));
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(circle->IsKindOf(RUNTIME_CLASS(CTestCircle)));

  EXPECT_EQ(CRuntimeClass::FromName("CTestShape"), RUNTIME_CLASS(CTestShape));
  EXPECT_EQ(CRuntimeClass::CreateObject("CTestShape"), nullptr);  // not creatable
  EXPECT_EQ(CRuntimeClass::CreateObject("CTestNoSuchClass"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
}

TEST(RuntimeClass, SchemaAndVersionableBit) {
  const CRuntimeClass* arc = RUNTIME_CLASS(CTestArc);
  EXPECT_TRUE(arc->IsVersionable());
  EXPECT_EQ(arc->GetSchemaNumber(), 3u);
  EXPECT_FALSE(RUNTIME_CLASS(CTestShape)->IsVersionable());

  const CTestArc a;
  const CTestShape s;
  EXPECT_TRUE(a.IsSerializable());
  EXPECT_FALSE(s.IsSerializable());
}

TEST(RuntimeClass, ClassLeavesTheListWhenDestroyed) {
  {
    CRuntimeClass temporary("CTestTemporary", 8, 1, nullptr, RUNTIME_CLASS(CObject));
    EXPECT_EQ(CRuntimeClass::FromName("CTestTemporary"), &temporary);
  }
  EXPECT_EQ(CRuntimeClass::FromName("CTestTemporary"), nullptr);
}

}  // namespace
