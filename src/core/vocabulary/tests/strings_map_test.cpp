#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "core/vocabulary/StringsMap.h"

namespace {

// Every node but the root holds three to six items in ascending order.
int CheckNode(const CTemplateBtree<CStringsMap*>* node, bool root, int* previous) {
  EXPECT_LE(node->m_count, 6);
  if (!root) {
    EXPECT_GE(node->m_count, 3);
  }
  int items = node->m_count;
  for (int i = 0; i <= node->m_count; ++i) {
    if (node->m_children[i]) items += CheckNode(node->m_children[i], false, previous);
    if (i < node->m_count) {
      EXPECT_GT(node->m_elements[i]->m_nKey, *previous);
      *previous = node->m_elements[i]->m_nKey;
    }
  }
  return items;
}

CString g_word(L"word");

struct OrderCase {
  const char* name;
  std::vector<int> keys;
};

std::vector<int> Range(int from, int to, int step) {
  std::vector<int> v;
  for (int k = from; step > 0 ? k <= to : k >= to; k += step) v.push_back(k);
  return v;
}

std::vector<int> WithNegatives(int n) {
  std::vector<int> v;
  for (int k = 1; k <= n; ++k) { v.push_back(k); v.push_back(-k); }
  return v;
}

std::vector<int> Shuffled(int n) {
  std::vector<int> v(n);
  std::iota(v.begin(), v.end(), 1);
  std::shuffle(v.begin(), v.end(), std::mt19937(7));
  return v;
}

}  // namespace

TEST(StringsMap, EveryInsertedKeyIsFoundInAnyOrder) {
  const OrderCase cases[] = {
      {"ascending", Range(1, 400, 1)},
      {"descending", Range(400, 1, -1)},
      {"interleaved with negatives", WithNegatives(300)},
      {"shuffled", Shuffled(500)},
  };
  for (const auto& c : cases) {
    CStringsMapTree tree;
    for (int k : c.keys) tree.Insert(new CStringsMap{k, &g_word});
    for (int k : c.keys) {
      ASSERT_NE(tree.Find(k), nullptr) << c.name << " key " << k;
      EXPECT_EQ(tree.Find(k)->m_nKey, k);
    }
    EXPECT_EQ(tree.Find(100000), nullptr) << c.name;
    int previous = INT_MIN;
    EXPECT_EQ(CheckNode(&tree, true, &previous), static_cast<int>(c.keys.size())) << c.name;
  }
}

TEST(StringsMap, SeventhItemSplitsTheRootInPlace) {
  CStringsMapTree tree;
  for (int k = 1; k <= 6; ++k) tree.Insert(new CStringsMap{k * 10, &g_word});
  EXPECT_EQ(tree.m_count, 6);
  EXPECT_EQ(tree.m_children[0], nullptr);

  tree.Insert(new CStringsMap{35, &g_word});
  ASSERT_EQ(tree.m_count, 1);
  EXPECT_EQ(tree.m_elements[0]->m_nKey, 35);
  ASSERT_NE(tree.m_children[0], nullptr);
  ASSERT_NE(tree.m_children[1], nullptr);
  EXPECT_EQ(tree.m_children[0]->m_count, 3);
  EXPECT_EQ(tree.m_children[1]->m_count, 3);
  EXPECT_EQ(tree.m_children[0]->m_elements[2]->m_nKey, 30);
  EXPECT_EQ(tree.m_children[1]->m_elements[0]->m_nKey, 40);
}

TEST(StringsMap, RemoveAllEmptiesTheTree) {
  CStringsMapTree tree;
  for (int k = 1; k <= 50; ++k) tree.Insert(new CStringsMap{k, &g_word});
  tree.RemoveAll(true);
  EXPECT_EQ(tree.m_count, 0);
  EXPECT_EQ(tree.m_children[0], nullptr);
  EXPECT_EQ(tree.Find(1), nullptr);
  tree.Insert(new CStringsMap{3, &g_word});
  EXPECT_NE(tree.Find(3), nullptr);
}
