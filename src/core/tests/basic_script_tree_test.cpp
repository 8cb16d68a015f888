#include <gtest/gtest.h>

#include <memory>

#include "core/Globals.h"

// The running-script tree: records keyed by the engine's handle, added before a script
// runs and removed by handle when it ends.
TEST(BasicScriptTree, FindsAndRemovesScriptsByHandle) {
  EXPECT_EQ(BasicScriptTree.size(), 0);
  CTemplateBtree<CBasicScriptRecord*> tree;
  auto* program = reinterpret_cast<CVTXpart_program*>(0x1000);
  // Handles far apart and of both signs, more than one node holds.
  const std::intptr_t base = std::intptr_t{1} << 40;
  for (int i = 0; i < 60; ++i) {
    const std::intptr_t h = (i % 2 ? -1 : 1) * (base + i * 7919);
    ASSERT_TRUE(tree.insert(new CBasicScriptRecord{h, program, i}));
  }
  EXPECT_EQ(tree.size(), 60);
  CBasicScriptRecord dup{base, nullptr, 0};
  EXPECT_FALSE(tree.insert(&dup)) << "a handle runs one script at a time";
  ASSERT_NE(tree.find(base + 2 * 7919), nullptr);
  EXPECT_EQ(tree.find(base + 2 * 7919)->m_value, 2);
  EXPECT_EQ(tree.find(std::intptr_t{0}), nullptr);
  // Keys come out in order.
  std::intptr_t previous = INTPTR_MIN;
  for (CBasicScriptRecord* r = tree.first(); r; r = tree.next(r)) {
    EXPECT_GT(r->m_handle, previous);
    previous = r->m_handle;
  }
  for (int i = 0; i < 60; i += 2) {
    std::unique_ptr<CBasicScriptRecord> gone(tree.remove(base + i * 7919));
    ASSERT_NE(gone, nullptr) << i;
    EXPECT_EQ(gone->m_program, program);
  }
  EXPECT_EQ(tree.size(), 30);
  EXPECT_EQ(tree.find(base), nullptr);
  EXPECT_NE(tree.find(-(base + 7919)), nullptr);
}
