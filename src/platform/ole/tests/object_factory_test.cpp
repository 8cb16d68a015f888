#include <gtest/gtest.h>

#include <memory>

#include "platform/afx/CObject.h"
#include "platform/ole/COleObjectFactory.h"

namespace {

class CFactoryTestPoint : public CObject {
  DECLARE_DYNCREATE(CFactoryTestPoint)
};
IMPLEMENT_DYNCREATE(CFactoryTestPoint, CObject)

constexpr CLSID kPointClsid = {0x6B1E2C10, 0x51A4, 0x4E0B, {0x9A, 0x01, 0x2F, 0x6C, 0x11, 0x70, 0x3D, 0x01}};
constexpr CLSID kLateClsid = {0x6B1E2C10, 0x51A4, 0x4E0B, {0x9A, 0x01, 0x2F, 0x6C, 0x11, 0x70, 0x3D, 0x02}};
constexpr CLSID kMissingClsid = {0x6B1E2C10, 0x51A4, 0x4E0B, {0x9A, 0x01, 0x2F, 0x6C, 0x11, 0x70, 0x3D, 0x03}};

COleObjectFactory g_pointFactory(kPointClsid, RUNTIME_CLASS(CFactoryTestPoint), FALSE, L"FactoryTest.Point");
// Named by class: found in the class list when an object is wanted.
COleObjectFactory g_lateFactory(kLateClsid, "CFactoryTestPoint", FALSE, L"FactoryTest.Late");
COleObjectFactory g_missingFactory(kMissingClsid, "CFactoryTestNowhere", FALSE, L"FactoryTest.Missing");

class ObjectFactoryTest : public ::testing::Test {
 protected:
  void TearDown() override { COleObjectFactory::RevokeAll(); }
};

TEST_F(ObjectFactoryTest, FindsFactoriesByProgIdAndClassId) {
  struct Case {
    const wchar_t* progId;
    const COleObjectFactory* factory;
  };
  const Case cases[] = {
      {L"FactoryTest.Point", &g_pointFactory},
      {L"factorytest.POINT", &g_pointFactory},  // identifiers ignore case
      {L"FactoryTest.Late", &g_lateFactory},
      {L"FactoryTest.Missing", &g_missingFactory},
      {L"FactoryTest.Poin", nullptr},
      {L"", nullptr},
      {nullptr, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(COleObjectFactory::FromProgID(c.progId), c.factory) << (c.progId ? c.progId : L"(null)");
    CLSID clsid = kMissingClsid;
    EXPECT_EQ(CLSIDFromProgID(c.progId, &clsid), c.factory ? S_OK : CO_E_CLASSSTRING);
    EXPECT_EQ(clsid, c.factory ? c.factory->GetClassID() : CLSID_NULL);
  }
  EXPECT_EQ(COleObjectFactory::FromClassID(kLateClsid), &g_lateFactory);
  EXPECT_EQ(COleObjectFactory::FromClassID(GUID_NULL), nullptr);
  EXPECT_EQ(g_lateFactory.GetRuntimeClass(), RUNTIME_CLASS(CFactoryTestPoint));
  EXPECT_EQ(g_missingFactory.GetRuntimeClass(), nullptr);
  EXPECT_STREQ(g_pointFactory.GetClassName(), "CFactoryTestPoint");
  EXPECT_FALSE(g_pointFactory.IsMultiInstance());
}

TEST_F(ObjectFactoryTest, CreatesObjectsOnlyWhileRegistered) {
  HRESULT hr = S_OK;
  EXPECT_EQ(g_pointFactory.OnCreateObject(&hr), nullptr);
  EXPECT_EQ(hr, CO_E_CLASSSTRING);

  EXPECT_TRUE(COleObjectFactory::RegisterAll());
  for (COleObjectFactory* f : {&g_pointFactory, &g_lateFactory}) {
    std::unique_ptr<CObject> object(f->OnCreateObject(&hr));
    EXPECT_EQ(hr, S_OK);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CFactoryTestPoint)));
  }
  EXPECT_EQ(g_missingFactory.OnCreateObject(&hr), nullptr);
  EXPECT_EQ(hr, REGDB_E_CLASSNOTREG);

  COleObjectFactory::RevokeAll();
  EXPECT_FALSE(g_lateFactory.IsRegistered());
  EXPECT_EQ(g_lateFactory.OnCreateObject(&hr), nullptr);
  EXPECT_EQ(hr, CO_E_CLASSSTRING);
}

TEST_F(ObjectFactoryTest, DestroyedFactoryLeavesTheList) {
  constexpr CLSID kTemporary = {0x6B1E2C10, 0x51A4, 0x4E0B, {0x9A, 0x01, 0x2F, 0x6C, 0x11, 0x70, 0x3D, 0x04}};
  {
    COleObjectFactory temporary(kTemporary, RUNTIME_CLASS(CFactoryTestPoint), FALSE, L"FactoryTest.Temporary");
    EXPECT_EQ(COleObjectFactory::FromProgID(L"FactoryTest.Temporary"), &temporary);
  }
  EXPECT_EQ(COleObjectFactory::FromProgID(L"FactoryTest.Temporary"), nullptr);
  EXPECT_EQ(COleObjectFactory::FromClassID(kTemporary), nullptr);
  int count = 0;
  for (COleObjectFactory* f = COleObjectFactory::GetFirstFactory(); f; f = f->GetNextFactory()) ++count;
  EXPECT_GE(count, 3);
  // A factory made after the removal is still linked at the end.
  COleObjectFactory again(kTemporary, RUNTIME_CLASS(CFactoryTestPoint), FALSE, L"FactoryTest.Again");
  EXPECT_EQ(COleObjectFactory::FromClassID(kTemporary), &again);
}

}  // namespace
