#include "core/helpers/search_id.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/command/CommandFlags.h"
#include "core/command/command.h"
#include "core/helpers/HelperServices.h"
#include "core/helpers/search_UID.h"
#include "core/program/part_program.h"

namespace {

// A command known by a fixed id text, with an optional type.
class IdCommand : public CVTXcommand {
 public:
  IdCommand(CVTXpart_program* p, const wchar_t* id, int type = 201) : CVTXcommand(p), m_id(id), m_type(type) {}
  CString get_id(int, int) override { return m_id; }
  int type() override { return m_type; }
  int is_pointed_to() override { return 1; }
  int use_pointer(CVTXcommand* c) override { return c == m_ref; }
  void replace_ptr(CVTXcommand* o, CVTXcommand* n, int) override {
    if (m_ref == o) m_ref = n;
  }
  CString m_id;
  int m_type;
  CVTXcommand* m_ref = nullptr;
};

class SearchIdTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = HelperServices(); }
  void TearDown() override { HelperServices() = saved_; }
  IdCommand* Add(const wchar_t* id, int type = 201) {
    auto* c = new IdCommand(&program_, id, type);
    c->InsertAtEnd(0, 0);
    return c;
  }
  CHelperServices saved_;
  CVTXpart_program program_;
};

TEST_F(SearchIdTest, NearestByMode) {
  IdCommand* early = Add(L"CIR1");
  Add(L"PNT1");
  IdCommand* start = Add(L"LIN1");
  IdCommand* late = Add(L"CIR1");
  struct Case { int modeSwitch, mode; CVTXcommand* start; CVTXcommand* expected; };
  const Case cases[] = {
      {0, 0, start, early},   // backwards only
      {1, 0, start, early},   // from the first command
      {1, 1, start, early},
      {1, 2, start, late},
      {1, 3, start, late},    // the later one is nearer
      {1, 3, early->GetNext(), early},
      {0, 0, early->GetNext()->GetNext()->GetNext(), late},  // the start itself counts
  };
  for (const auto& c : cases)
    EXPECT_EQ(search_id(&program_, L"CIR1", c.modeSwitch, c.mode, c.start, 0, 0), c.expected)
        << c.modeSwitch << "/" << c.mode;
}

TEST_F(SearchIdTest, TieInOutwardSearchPrefersTheEarlier) {
  // The backward walk starts at the start itself and the forward one after it, so
  // the earlier CIR1 and the later one are met in the same round: backward first.
  IdCommand* before = Add(L"CIR1");
  IdCommand* start = Add(L"X");
  Add(L"Y");
  Add(L"CIR1");
  EXPECT_EQ(search_id(&program_, L"CIR1", 1, 3, start, 0, 0), before);
}

TEST_F(SearchIdTest, CaseBlanksAndLooseIds) {
  IdCommand* cir = Add(L"CIR1");
  IdCommand* indexed = Add(L"PNT1[2,1]");
  struct Case { const wchar_t* id; int loose; CVTXcommand* expected; };
  const Case cases[] = {
      {L"cir1  ", 0, cir}, {L" CIR1", 0, nullptr}, {L"", 0, nullptr}, {L"   ", 0, nullptr},
      {L"PNT1", 0, nullptr}, {L"PNT1", 1, indexed}, {L"PNT1[2,1]", 0, indexed},
  };
  for (const auto& c : cases)
    EXPECT_EQ(search_id(&program_, c.id, 0, 0, nullptr, c.loose, 0), c.expected) << CString(c.id).ToUtf8();
}

TEST_F(SearchIdTest, PatternsGiveAProxy) {
  Add(L"CIR1");
  static IdCommand* proxy = nullptr;
  IdCommand proxyObject(&program_, L"CIR*");
  proxy = &proxyObject;
  static int made = 0;
  HelperServices().CreateSearchIdProxy = [](CVTXpart_program*, LPCWSTR id, int, int, CVTXcommand*) -> CVTXcommand* {
    ++made;
    return CString(id) == L"CIR*" ? proxy : nullptr;
  };
  EXPECT_EQ(search_id(&program_, L"CIR*", 0, 0, nullptr, 1, 0), proxy);
  EXPECT_EQ(search_id(&program_, L"Q?", 0, 0, nullptr, 1, 0), nullptr);  // rejected pattern
  EXPECT_EQ(made, 2);
  EXPECT_EQ(search_id(&program_, L"CIR*", 0, 0, nullptr, 0, 0), nullptr);  // plain text without loose
  EXPECT_EQ(made, 2);
}

TEST_F(SearchIdTest, StartOutsideTheListBecomesTheCurrentCommand) {
  IdCommand* a = Add(L"CIR1");
  Add(L"CIR2");
  program_.SetCurrentCommand(a);
  IdCommand stray(&program_, L"STRAY");
  EXPECT_EQ(search_id(&program_, L"CIR2", 0, 0, &stray, 0, 0), nullptr);  // backwards from CIR1
  EXPECT_EQ(search_id(&program_, L"CIR1", 0, 0, &stray, 0, 0), a);
}

TEST_F(SearchIdTest, ScriptBlockLimitsTheWalks) {
  IdCommand* outside = Add(L"CIR1");
  IdCommand* s1 = Add(L"A");
  IdCommand* s2 = Add(L"B");
  s1->sbit(SBL_OWNED, 1);
  s2->sbit(SBL_OWNED, 1);
  EXPECT_EQ(search_id(&program_, L"CIR1", 1, 1, s2, 0, 1), nullptr);
  EXPECT_EQ(search_id(&program_, L"A", 1, 1, s2, 0, 1), s1);
  EXPECT_EQ(search_id(&program_, L"CIR1", 1, 1, s2, 0, 0), outside);
}

TEST_F(SearchIdTest, SubroutineBodyReachesItsCallerOnlyWhileExecuting) {
  IdCommand* target = Add(L"CIR1");
  IdCommand* caller = Add(L"CALL", 76);
  // A subroutine body kept apart from the main list.
  auto* sub = new IdCommand(&program_, L"SUB", 75);
  auto* body = new IdCommand(&program_, L"BODY");
  sub->SetNextLink(body);
  body->SetPrevLink(sub);
  static CVTXcommand* s_caller = nullptr;
  static int executing = 0;
  s_caller = caller;
  auto& s = HelperServices();
  s.SubroutineSearchesCaller = [](CVTXpart_program*) { return 1; };
  s.ExecuteMode = [](CVTXpart_program*) { return executing; };
  s.SubroutineCaller = [](CVTXcommand*) { return s_caller; };
  executing = 0;
  EXPECT_EQ(search_id(&program_, L"CIR1", 0, 0, body, 0, 0), nullptr);
  executing = 1;
  EXPECT_EQ(search_id(&program_, L"CIR1", 0, 0, body, 0, 0), target);
  EXPECT_EQ(sub->GetPrev(), nullptr);  // the temporary link is gone again
  body->SetPrevLink(nullptr);
  sub->SetNextLink(nullptr);
  delete body;
  delete sub;
}

TEST_F(SearchIdTest, UidLookupAndReplacePointer) {
  IdCommand* a = Add(L"CIR1");
  IdCommand* user = Add(L"DIM1");
  user->m_ref = a;
  EXPECT_EQ(search_UID(&program_, 0), nullptr);
  EXPECT_EQ(search_UID(nullptr, a->get_UID()), nullptr);
  EXPECT_EQ(search_UID(&program_, a->get_UID()), a);
  EXPECT_EQ(search_id2(&program_, L"CIR1", 0, 0, nullptr, 0), a->get_UID());
  EXPECT_EQ(search_id2(&program_, L"NONE", 0, 0, nullptr, 0), 0u);
  static std::vector<CVTXcommand*> queued;
  HelperServices().QueueCommandTextUpdate = [](CVTXcommand* c) { queued.push_back(c); };
  IdCommand replacement(&program_, L"CIR9");
  program_.SetCurrentCommand(a);
  EXPECT_EQ(replace_pointer(&program_, a, &replacement), 0);
  EXPECT_EQ(user->m_ref, &replacement);
  EXPECT_EQ(queued, std::vector<CVTXcommand*>{user});
  EXPECT_EQ(program_.GetCurrentCommand(), &replacement);
  EXPECT_EQ(program_.GetFirstCommand(), &replacement);
  program_.SetCurrentCommand(user);
  program_.SetFirstCommand(a);
  EXPECT_EQ(replace_pointer(&program_, nullptr, a), 0);
}

}  // namespace
