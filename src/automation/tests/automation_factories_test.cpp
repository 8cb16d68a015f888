#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "automation/AutomationClassIds.h"
#include "platform/afx/CObject.h"
#include "platform/ole/COleObjectFactory.h"

namespace {

struct FactoryCase {
  const wchar_t* progId;
  const char* className;
  CLSID clsid;
  const wchar_t* clsidText;  // registry form, fixed once for all installations
};
const FactoryCase kCases[] = {
    {L"VTXAPP.Application", "CApplicationWrapper", CLSID_VTXApplication, L"{6EEA2341-326A-4F13-8AF2-17647DD8A59F}"},
    {L"VTXAPP.ControlPoint", "CControlPointWrapper", CLSID_VTXControlPoint, L"{066E335A-AFA4-478F-9A07-6587705E2D71}"},
    {L"VTXAPP.DimData", "CDimDataWrapper", CLSID_VTXDimData, L"{ABF844D3-7FD6-400C-A153-0E6DA6392D0D}"},
    {L"VTXAPP.RiruMatrix", "CRiruMatrixWrapper", CLSID_VTXRiruMatrix, L"{199030D4-6340-4D9E-AC7B-FD3C4570E127}"},
    {L"VTXAPP.FeatData", "CFeatDataWrapper", CLSID_VTXFeatData, L"{7E90BEFB-293A-4C13-8E0D-0D315D0ECBF3}"},
    {L"VTXAPP.PointData", "CPointWrapper", CLSID_VTXPointData, L"{2FCA072F-E051-4870-A016-FF1BB98C308A}"},
};

TEST(AutomationFactories, EachProgIdHasItsClassAndFixedClassId) {
  std::set<std::wstring> ids;
  for (const auto& c : kCases) {
    COleObjectFactory* factory = COleObjectFactory::FromProgID(c.progId);
    ASSERT_NE(factory, nullptr) << c.progId;
    EXPECT_STREQ(factory->GetClassName(), c.className);
    EXPECT_EQ(factory->GetClassID(), c.clsid);
    EXPECT_FALSE(factory->IsMultiInstance());
    EXPECT_EQ(COleObjectFactory::FromClassID(c.clsid), factory);
    wchar_t text[39];
    ASSERT_EQ(StringFromGUID2(c.clsid, text, 39), 39);
    EXPECT_STREQ(text, c.clsidText);
    ids.insert(text);
  }
  EXPECT_EQ(ids.size(), 6u);
}

TEST(AutomationFactories, ClientsGetObjectsOnlyOnceRegisteredAndOnlyOfPresentClasses) {
  for (const auto& c : kCases) {
    COleObjectFactory* factory = COleObjectFactory::FromProgID(c.progId);
    ASSERT_NE(factory, nullptr);
    HRESULT hr = S_OK;
    EXPECT_EQ(factory->OnCreateObject(&hr), nullptr);
    EXPECT_EQ(hr, CO_E_CLASSSTRING) << c.progId;
  }
  ASSERT_TRUE(COleObjectFactory::RegisterAll());
  for (const auto& c : kCases) {
    COleObjectFactory* factory = COleObjectFactory::FromProgID(c.progId);
    HRESULT hr = S_OK;
    CObject* object = factory->OnCreateObject(&hr);
    if (factory->GetRuntimeClass()) {
      EXPECT_EQ(hr, S_OK) << c.progId;
      EXPECT_NE(object, nullptr);
      delete object;
    } else {
      EXPECT_EQ(hr, REGDB_E_CLASSNOTREG) << c.progId;
      EXPECT_EQ(object, nullptr);
    }
  }
  COleObjectFactory::RevokeAll();
}

}  // namespace
