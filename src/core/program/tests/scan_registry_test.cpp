#include <gtest/gtest.h>

#include <memory>

#include "core/command/ScanComponentFactory.h"

using namespace basicScandynamicCreate;

namespace {

int g_constructed = 0;

struct CHitA : CObject {
  CHitA(CVTXpart_program*, CVTXcommand*) { ++g_constructed; }
};
struct CHitB : CObject {
  CHitB(CVTXpart_program*, CVTXcommand*) {}
};
// Data sources that take the methods they are given.
template <int From, int To, int Tag>
struct CSource : CObject {
  CSource(CVTXpart_program*, CVTXcommand*) {}
  int Accepts(int method, CVTXcommand*) const { return method >= From && method <= To; }
  static CSource* Create(int method, int, CVTXcommand*) {
    return method >= From && method <= To ? new CSource(nullptr, nullptr) : nullptr;
  }
  int tag = Tag;
};

TEST(ScanComponentRegistry, TheLaterRegistrationIsAskedFirst) {
  DeleteAllFactories();
  new Cfactory<CHitA>(L"CAngleHitType");
  new CDataSourcefactory<CSource<1, 5, 1>>();
  new CDataSourcefactory<CSource<3, 9, 2>>();
  new Cfactory<CHitB>(L"CVectorHitType");
  EXPECT_EQ(FirstFactoryElement()->factory->FindPrototype(L"class CVectorHitType") != nullptr, true);

  g_constructed = 0;
  std::unique_ptr<CObject> a(CreateByName(L"class CAngleHitType"));
  EXPECT_NE(dynamic_cast<CHitA*>(a.get()), nullptr);
  EXPECT_EQ(g_constructed, 1);  // the prototype was built at registration
  EXPECT_EQ(CreateByName(L"class cangleHitType"), nullptr);  // letter case matters
  EXPECT_EQ(FindPrototype(L"CAngleHitType"), nullptr);
  EXPECT_NE(FindPrototype(L"class CAngleHitType"), nullptr);

  std::unique_ptr<CObject> both(CreateDataSource(4, nullptr));  // both take method 4: the later wins
  EXPECT_EQ((dynamic_cast<CSource<3, 9, 2>*>(both.get()) != nullptr), true);
  std::unique_ptr<CObject> first(CreateDataSource(2, nullptr));
  EXPECT_EQ((dynamic_cast<CSource<1, 5, 1>*>(first.get()) != nullptr), true);
  std::unique_ptr<CObject> two(CreateDataSource(8, 0, nullptr));
  EXPECT_NE(two, nullptr);
  EXPECT_EQ(CreateDataSource(20, nullptr), nullptr);

  DeleteAllFactories();
  EXPECT_EQ(FirstFactoryElement(), nullptr);
  EXPECT_EQ(FindPrototype(L"class CAngleHitType"), nullptr);
}

}  // namespace
