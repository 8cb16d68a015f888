#pragma once
// A B-tree of order 7 over element pointers, keyed by a text or an integer that each
// element gives.
// The tree object is its own root node; every other node is a separately allocated
// CTemplateBtree. A node holds up to six elements in ascending key order and seven
// children (all null in a leaf): child i holds the keys below element i, child
// `m_count` the keys above the last element. After a removal every node but the root
// holds at least three elements. Keys are distinct; texts are compared ordinally, with
// case, integers by value.
//
// Ownership: a node owns its children and its elements; destroying a node releases
// every element (TemplateBtreeRelease) and deletes every child.
//
// The element type T is a pointer; the element's key is found by ADL through
//   const CString& TemplateBtreeKey(const Element* e, int keySelector);
// or, for an integer-keyed tree,
//   int TemplateBtreeKey(const Element* e, int keySelector);
// and an element is released through TemplateBtreeRelease(e) (plain delete unless an
// element kind provides its own overload).
#include <concepts>
#include <utility>

#include "platform/afx/CString.h"

template <class P>
inline void TemplateBtreeRelease(P* e) {
  delete e;
}

template <class T>
class CTemplateBtree {
 public:
  static constexpr int kMaxElements = 6;
  static constexpr int kMinElements = 3;

  explicit CTemplateBtree(int keySelector = 0) : m_keySelector(keySelector) {}
  ~CTemplateBtree() { delete_tree_nodes(this); }
  CTemplateBtree(const CTemplateBtree&) = delete;
  CTemplateBtree& operator=(const CTemplateBtree&) = delete;

  T m_elements[kMaxElements] = {};
  CTemplateBtree* m_children[kMaxElements + 1] = {};
  int m_count = 0;
  int m_keySelector = 0;

  // ---- lookup and walking ----
  decltype(auto) key_of(T e) const { return TemplateBtreeKey(e, m_keySelector); }
  static int compare(const CString& a, const CString& b) { return a.str().compare(b.str()); }
  template <std::integral K>
  static int compare(K a, K b) {
    return a < b ? -1 : (b < a ? 1 : 0);
  }

  // The element whose key equals `key` (a text upper-cased by the caller), or null.
  T find(const CString& key) const { return find_key(key); }
  template <std::integral K>
  T find(K key) const {
    return find_key(key);
  }

  template <class K>
  T find_key(const K& key) const {
    const CTemplateBtree* node = this;
    while (node) {
      int i = 0;
      for (; i < kMaxElements && node->m_elements[i]; ++i) {
        int c = compare(key, node->key_of(node->m_elements[i]));
        if (c == 0) return node->m_elements[i];
        if (c < 0) break;
      }
      node = node->m_children[i];
    }
    return nullptr;
  }

  static T first_in_subtree(const CTemplateBtree* node) {
    if (!node) return nullptr;
    while (node->m_children[0]) node = node->m_children[0];
    return node->m_elements[0];
  }

  // The element after e within the subtree; e itself when e is the subtree's last;
  // null when the search runs into a missing child.
  static T successor_in_subtree(const CTemplateBtree* node, T e, int depth) {
    const auto& k = node->key_of(e);
    int i = 0;
    for (; i < kMaxElements && node->m_elements[i]; ++i) {
      T el = node->m_elements[i];
      if (el != e && compare(k, node->key_of(el)) <= 0) {
        if (!node->m_children[i]) return nullptr;
        T r = successor_in_subtree(node->m_children[i], e, depth + 1);
        return r == e ? el : r;
      }
      if (el == e) {
        if (node->m_children[i + 1]) return first_in_subtree(node->m_children[i + 1]);
        if (i + 1 < kMaxElements && node->m_elements[i + 1]) return node->m_elements[i + 1];
        return e;
      }
    }
    if (!node->m_children[i]) return nullptr;
    return successor_in_subtree(node->m_children[i], e, depth + 1);
  }

  // The element after e in the whole tree, null after the last one.
  T next(T e) const {
    if (!e) return nullptr;
    T r = successor_in_subtree(this, e, 0);
    return r == e ? nullptr : r;
  }
  T first() const { return first_in_subtree(this); }

  // ---- insertion (the registration at start-up) ----
  // Inserts e in key order. Returns false, leaving e to the caller, when its key is
  // present already.
  bool insert(T e) {
    if (!e) return false;
    T up = nullptr;
    CTemplateBtree* right = nullptr;
    int r = insert_below(this, e, &up, &right);
    if (r == 0) return false;
    if (r == 2) split_root(up, right);
    return true;
  }

  // ---- removal ----
  // Takes the element with `key` out of the tree and hands it to the caller (null
  // when absent); the tree stays balanced.
  T remove(const CString& key) { return remove_below(this, key, false); }
  template <std::integral K>
  T remove(K key) {
    return remove_below(this, key, false);
  }

  // ---- removal primitives ----
  // Puts e in place of the last element of the subtree's rightmost leaf and returns
  // the element that was there.
  static T replace_last_in_subtree(CTemplateBtree* node, T e) {
    while (node->m_children[node->m_count]) node = node->m_children[node->m_count];
    T last = node->m_elements[node->m_count - 1];
    node->m_elements[node->m_count - 1] = e;
    return last;
  }

  static std::pair<T, CTemplateBtree*> pop_last(CTemplateBtree* node) {
    int n = node->m_count;
    std::pair<T, CTemplateBtree*> r{node->m_elements[n - 1], node->m_children[n]};
    node->m_elements[n - 1] = nullptr;
    node->m_children[n] = nullptr;
    --node->m_count;
    return r;
  }

  static std::pair<T, CTemplateBtree*> pop_front(CTemplateBtree* node) {
    std::pair<T, CTemplateBtree*> r{node->m_elements[0], node->m_children[0]};
    for (int i = 0; i + 1 < kMaxElements; ++i) node->m_elements[i] = node->m_elements[i + 1];
    for (int i = 0; i < kMaxElements; ++i) node->m_children[i] = node->m_children[i + 1];
    node->m_elements[kMaxElements - 1] = nullptr;
    node->m_children[kMaxElements] = nullptr;
    if (node->m_count > 0) --node->m_count;
    return r;
  }

  static void push_front(CTemplateBtree* node, T e, CTemplateBtree* c) {
    for (int i = kMaxElements - 1; i > 0; --i) node->m_elements[i] = node->m_elements[i - 1];
    for (int i = kMaxElements; i > 0; --i) node->m_children[i] = node->m_children[i - 1];
    node->m_elements[0] = e;
    node->m_children[0] = c;
    ++node->m_count;
  }

  static void push_back(CTemplateBtree* node, T e, CTemplateBtree* c) {
    int n = node->m_count;
    node->m_elements[n] = e;
    if (!node->m_children[n])
      node->m_children[n] = c;
    else
      node->m_children[n + 1] = c;
    ++node->m_count;
  }

  static void borrow_from_left(CTemplateBtree* parent, int i) {
    auto [e, c] = pop_last(parent->m_children[i - 1]);
    T old = parent->m_elements[i - 1];
    parent->m_elements[i - 1] = e;
    push_front(parent->m_children[i], old, c);
  }

  static void borrow_from_right(CTemplateBtree* parent, int i) {
    auto [e, c] = pop_front(parent->m_children[i + 1]);
    T old = parent->m_elements[i];
    parent->m_elements[i] = e;
    push_back(parent->m_children[i], old, c);
  }

  // Child i takes the parent's element i and all of child i+1, which is freed.
  static void merge_children(CTemplateBtree* parent, int i) {
    CTemplateBtree* left = parent->m_children[i];
    CTemplateBtree* right = parent->m_children[i + 1];
    for (;;) {
      CTemplateBtree* rightFirst = right->m_children[0];
      if (right->m_count == 0) {
        push_back(left, parent->m_elements[i], rightFirst);
        right->m_children[0] = nullptr;
        break;
      }
      auto [e, c] = pop_front(right);
      push_back(left, parent->m_elements[i], c);
      parent->m_elements[i] = e;
    }
    delete right;
    for (int k = i; k + 1 < kMaxElements; ++k) parent->m_elements[k] = parent->m_elements[k + 1];
    for (int k = i + 1; k < kMaxElements; ++k) parent->m_children[k] = parent->m_children[k + 1];
    parent->m_elements[kMaxElements - 1] = nullptr;
    parent->m_children[kMaxElements] = nullptr;
    --parent->m_count;
  }

  // A root with one element and two minimal children takes in all of both; the tree
  // loses a level.
  static void merge_into_root(CTemplateBtree* root) {
    T middle = root->m_elements[0];
    CTemplateBtree* kids[2] = {root->m_children[0], root->m_children[1]};
    for (int k = 0; k < kMaxElements; ++k) root->m_elements[k] = nullptr;
    for (int k = 0; k <= kMaxElements; ++k) root->m_children[k] = nullptr;
    root->m_count = 0;
    for (int side = 0; side < 2; ++side) {
      CTemplateBtree* kid = kids[side];
      while (kid->m_count > 0) {
        auto [e, c] = pop_front(kid);
        push_back(root, e, c);
      }
      if (side == 0) push_back(root, middle, kid->m_children[0]);
      else root->m_children[root->m_count] = kid->m_children[0];
      kid->m_children[0] = nullptr;
      delete kid;
    }
  }

  // Repairs child i of parent after it fell below three elements.
  static void fix_underflow(CTemplateBtree* parent, int i, bool notRoot) {
    if (i >= 1 && parent->m_children[i - 1]->m_count >= kMinElements + 1)
      borrow_from_left(parent, i);
    else if (i < parent->m_count && parent->m_children[i + 1] && parent->m_children[i + 1]->m_count > kMinElements)
      borrow_from_right(parent, i);
    else if (notRoot || parent->m_count > 1)
      merge_children(parent, i < parent->m_count ? i : i - 1);
    else
      merge_into_root(parent);
  }

  // Releases every element of the node and deletes its children (which release
  // theirs); the node itself stays, empty.
  static void delete_tree_nodes(CTemplateBtree* node) {
    for (int i = 0; i < kMaxElements; ++i) {
      if (node->m_elements[i]) TemplateBtreeRelease(node->m_elements[i]);
      node->m_elements[i] = nullptr;
    }
    for (int i = 0; i <= kMaxElements; ++i) {
      delete node->m_children[i];
      node->m_children[i] = nullptr;
    }
    node->m_count = 0;
  }

  // Number of elements in the whole tree.
  int size() const {
    int n = m_count;
    for (int i = 0; i <= m_count; ++i)
      if (m_children[i]) n += m_children[i]->size();
    return n;
  }

 private:
  // 0: key present; 1: inserted; 2: the node overflowed and was split, *up and
  // *right are to go into the parent after this node.
  static int insert_below(CTemplateBtree* node, T e, T* up, CTemplateBtree** right) {
    const auto& k = node->key_of(e);
    int i = 0;
    for (; i < node->m_count; ++i) {
      int c = compare(k, node->key_of(node->m_elements[i]));
      if (c == 0) return 0;
      if (c < 0) break;
    }
    T ins = e;
    CTemplateBtree* insRight = nullptr;
    if (node->m_children[i]) {
      T childUp = nullptr;
      CTemplateBtree* childRight = nullptr;
      int r = insert_below(node->m_children[i], e, &childUp, &childRight);
      if (r != 2) return r;
      ins = childUp;
      insRight = childRight;
    }
    // Place ins at slot i with insRight after it, in a scratch of seven.
    T el[kMaxElements + 1];
    CTemplateBtree* ch[kMaxElements + 2];
    int n = node->m_count;
    for (int k2 = 0, s = 0; k2 <= n; ++k2) {
      if (k2 == i) el[k2] = ins;
      else el[k2] = node->m_elements[s++];
    }
    for (int k2 = 0, s = 0; k2 <= n + 1; ++k2) {
      if (k2 == i + 1) ch[k2] = insRight;
      else ch[k2] = node->m_children[s++];
    }
    ++n;
    if (n <= kMaxElements) {
      for (int k2 = 0; k2 < n; ++k2) node->m_elements[k2] = el[k2];
      for (int k2 = 0; k2 <= n; ++k2) node->m_children[k2] = ch[k2];
      node->m_count = n;
      return 1;
    }
    // Seven elements: the node keeps three, the middle goes up, a new right node
    // takes the last three.
    auto* r = new CTemplateBtree(node->m_keySelector);
    for (int k2 = 0; k2 < kMaxElements; ++k2) node->m_elements[k2] = nullptr;
    for (int k2 = 0; k2 <= kMaxElements; ++k2) node->m_children[k2] = nullptr;
    for (int k2 = 0; k2 < 3; ++k2) node->m_elements[k2] = el[k2];
    for (int k2 = 0; k2 < 4; ++k2) node->m_children[k2] = ch[k2];
    node->m_count = 3;
    for (int k2 = 0; k2 < 3; ++k2) r->m_elements[k2] = el[4 + k2];
    for (int k2 = 0; k2 < 4; ++k2) r->m_children[k2] = ch[4 + k2];
    r->m_count = 3;
    *up = el[3];
    *right = r;
    return 2;
  }

  // The root split in place: its three lower elements move to a new left child.
  void split_root(T middle, CTemplateBtree* right) {
    auto* left = new CTemplateBtree(m_keySelector);
    for (int k = 0; k < m_count; ++k) left->m_elements[k] = m_elements[k];
    for (int k = 0; k <= m_count; ++k) left->m_children[k] = m_children[k];
    left->m_count = m_count;
    for (int k = 0; k < kMaxElements; ++k) m_elements[k] = nullptr;
    for (int k = 0; k <= kMaxElements; ++k) m_children[k] = nullptr;
    m_elements[0] = middle;
    m_children[0] = left;
    m_children[1] = right;
    m_count = 1;
  }

  template <class K>
  static T remove_below(CTemplateBtree* node, const K& key, bool notRoot) {
    int i = 0;
    for (; i < node->m_count; ++i) {
      int c = compare(key, node->key_of(node->m_elements[i]));
      if (c < 0) break;
      if (c == 0) {
        T found = node->m_elements[i];
        if (!node->m_children[i]) {  // leaf: close the gap
          for (int k = i; k + 1 < kMaxElements; ++k) node->m_elements[k] = node->m_elements[k + 1];
          node->m_elements[kMaxElements - 1] = nullptr;
          --node->m_count;
          return found;
        }
        // Swap down with the predecessor, then remove it from the leaf below child i.
        node->m_elements[i] = replace_last_in_subtree(node->m_children[i], found);
        remove_below(node->m_children[i], key, true);
        if (node->m_children[i]->m_count < kMinElements) fix_underflow(node, i, notRoot);
        return found;
      }
    }
    CTemplateBtree* child = node->m_children[i];
    if (!child) return nullptr;
    T found = remove_below(child, key, true);
    if (found && child->m_count < kMinElements) fix_underflow(node, i, notRoot);
    return found;
  }
};
