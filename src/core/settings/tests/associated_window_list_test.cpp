#include <gtest/gtest.h>

#include <vector>

#include "core/settings/AssociatedWindowList.h"

namespace {

class FakeFrame : public CChildFrameWindow {
 public:
  bool IsVisible() override { return visible; }
  void Show(bool v) override { visible = v; }
  void Activate() override { active = this; }
  void Maximize() override { maximized = true; }
  void Restore() override { maximized = false; }
  bool visible = true;
  bool maximized = false;
  static inline FakeFrame* active = nullptr;
};

}  // namespace

TEST(AssociatedWindowList, AddRemoveAndWalk) {
  CAssociatedWindowList list(nullptr);
  EXPECT_EQ(list.First(), nullptr);
  std::vector<FakeFrame> frames(8);
  for (auto& f : frames) EXPECT_EQ(list.Add(&f), 1);
  EXPECT_EQ(list.Add(&frames[0]), 0);
  int n = 0;
  for (CChildFrameWindow* w = list.First(); w; w = list.Next(w)) ++n;
  EXPECT_EQ(n, 8);
  FakeFrame stranger;
  EXPECT_EQ(list.Next(&stranger), nullptr);
  for (auto& f : frames) EXPECT_EQ(list.Remove(&f), 1);
  EXPECT_EQ(list.Remove(&frames[0]), 0);
  EXPECT_EQ(list.First(), nullptr);
}

TEST(AssociatedWindowList, HidingRestoresTheMaximizedActiveWindowWhenShown) {
  FakeFrame a, b;
  CAssociatedWindowList list(nullptr);
  list.Add(&a);
  list.Add(&b);
  FakeFrame::active = &b;
  b.maximized = true;
  ChildFrameHost().ActiveChild = [](bool* max) -> CChildFrameWindow* {
    *max = FakeFrame::active && FakeFrame::active->maximized;
    return FakeFrame::active;
  };
  list.HideAll(0);
  EXPECT_FALSE(a.visible);
  EXPECT_FALSE(b.visible);
  EXPECT_FALSE(b.maximized);
  FakeFrame::active = nullptr;
  list.ShowAll();
  EXPECT_TRUE(a.visible && b.visible);
  EXPECT_EQ(FakeFrame::active, &b);
  EXPECT_TRUE(b.maximized);
  ChildFrameHost() = CChildFrameHost();
}
