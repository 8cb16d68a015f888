#include "core/helpers/TemplateBtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Item {
  CString key;
  static int live;
  explicit Item(const CString& k) : key(k) { ++live; }
  ~Item() { --live; }
};
int Item::live = 0;
const CString& TemplateBtreeKey(const Item* i, int) { return i->key; }

using Tree = CTemplateBtree<Item*>;

CString KeyOf(int n) {
  CString k;
  k.Format(L"K%04d", n);
  return k;
}

// Checks order, the node fill and that every leaf is at the same depth.
int CheckNode(const Tree* node, bool root, const CString* low, const CString* high, int depth, int* leafDepth) {
  if (!root) { EXPECT_GE(node->m_count, 3); }
  EXPECT_LE(node->m_count, 6);
  for (int i = 0; i + 1 < node->m_count; ++i)
    EXPECT_LT(Tree::compare(node->m_elements[i]->key, node->m_elements[i + 1]->key), 0);
  if (low && node->m_count) { EXPECT_GT(Tree::compare(node->m_elements[0]->key, *low), 0); }
  if (high && node->m_count) { EXPECT_LT(Tree::compare(node->m_elements[node->m_count - 1]->key, *high), 0); }
  int n = node->m_count;
  if (!node->m_children[0]) {
    if (*leafDepth < 0) *leafDepth = depth;
    EXPECT_EQ(*leafDepth, depth);
    return n;
  }
  for (int i = 0; i <= node->m_count; ++i) {
    const CString* lo = i == 0 ? low : &node->m_elements[i - 1]->key;
    const CString* hi = i == node->m_count ? high : &node->m_elements[i]->key;
    EXPECT_NE(node->m_children[i], nullptr);
    if (node->m_children[i]) n += CheckNode(node->m_children[i], false, lo, hi, depth + 1, leafDepth);
  }
  return n;
}

std::vector<CString> Walk(const Tree& t) {
  std::vector<CString> keys;
  for (Item* i = t.first(); i; i = t.next(i)) keys.push_back(i->key);
  return keys;
}

TEST(TemplateBtree, EmptyTree) {
  Tree t;
  EXPECT_EQ(t.first(), nullptr);
  EXPECT_EQ(t.find(L"A"), nullptr);
  EXPECT_EQ(t.remove(L"A"), nullptr);
}

TEST(TemplateBtree, InsertFindWalkAndDuplicates) {
  {
    Tree t;
    std::vector<int> order(300);
    for (int i = 0; i < 300; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (int n : order) ASSERT_TRUE(t.insert(new Item(KeyOf(n))));
    Item dup(KeyOf(5));
    EXPECT_FALSE(t.insert(&dup));  // present already: left to the caller
    int leaf = -1;
    EXPECT_EQ(CheckNode(&t, true, nullptr, nullptr, 0, &leaf), 300);
    std::vector<CString> keys = Walk(t);
    ASSERT_EQ(keys.size(), 300u);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(keys[i], KeyOf(i));
    EXPECT_NE(t.find(KeyOf(123)), nullptr);
    EXPECT_EQ(t.find(L"K0123X"), nullptr);
    EXPECT_EQ(t.find(L"k0123"), nullptr);  // case-sensitive
  }
  EXPECT_EQ(Item::live, 0);  // the tree released its own
}

TEST(TemplateBtree, RemovalKeepsTheTreeBalanced) {
  {
    Tree t;
    for (int i = 0; i < 200; ++i) t.insert(new Item(KeyOf(i)));
    std::vector<int> order(200);
    for (int i = 0; i < 200; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(3));
    for (int k = 0; k < 200; ++k) {
      Item* gone = t.remove(KeyOf(order[k]));
      ASSERT_NE(gone, nullptr);
      EXPECT_EQ(gone->key, KeyOf(order[k]));
      delete gone;
      EXPECT_EQ(t.remove(KeyOf(order[k])), nullptr);
      int leaf = -1;
      ASSERT_EQ(CheckNode(&t, true, nullptr, nullptr, 0, &leaf), 199 - k) << "after removing " << order[k];
      ASSERT_EQ(Walk(t).size(), size_t(199 - k));
    }
    EXPECT_EQ(t.first(), nullptr);
  }
  EXPECT_EQ(Item::live, 0);
}

TEST(TemplateBtree, BorrowAndMergePrimitives) {
  // Seven inserts split the root: children {0,1,2} and {4,5,6} under {3}.
  Tree t;
  for (int i = 0; i < 7; ++i) t.insert(new Item(KeyOf(i)));
  ASSERT_EQ(t.m_count, 1);
  ASSERT_EQ(t.m_children[0]->m_count, 3);
  ASSERT_EQ(t.m_children[1]->m_count, 3);
  t.insert(new Item(KeyOf(7)));  // right child now holds 4
  // Removing from the left child borrows through the root from the right.
  delete t.remove(KeyOf(0));
  EXPECT_EQ(t.m_elements[0]->key, KeyOf(4));
  EXPECT_EQ(t.m_children[0]->m_count, 3);
  EXPECT_EQ(t.m_children[1]->m_count, 3);
  // Now both are minimal: the next removal pulls everything into the root.
  delete t.remove(KeyOf(1));
  EXPECT_EQ(t.m_count, 6);
  EXPECT_EQ(t.m_children[0], nullptr);
  std::vector<CString> keys = Walk(t);
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_EQ(keys.front(), KeyOf(2));
  EXPECT_EQ(keys.back(), KeyOf(7));
}

}  // namespace
