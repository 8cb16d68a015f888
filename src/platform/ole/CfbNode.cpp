#include "platform/ole/CfbNode.h"

#include <algorithm>
#include <cstring>

const std::vector<BYTE>& CCfbBytes::Loaded() const {
  if (m_source) {
    auto bytes = std::make_shared<std::vector<BYTE>>();
    bytes->reserve(m_source->size);
    ForEachPiece([&](const BYTE* p, std::size_t n) { bytes->insert(bytes->end(), p, p + n); });
    m_bytes = std::move(bytes);
    m_source.reset();
  }
  return *m_bytes;
}

void CCfbBytes::CopyOut(std::size_t offset, BYTE* out, std::size_t n) const {
  ForEachPiece([&](const BYTE* p, std::size_t length) {
    if (n == 0) return;
    if (offset >= length) {
      offset -= length;
      return;
    }
    const std::size_t take = std::min(length - offset, n);
    std::memcpy(out, p + offset, take);
    out += take;
    n -= take;
    offset = 0;
  });
}

std::shared_ptr<CCfbNode> CCfbNode::Clone() const {
  auto copy = std::make_shared<CCfbNode>();
  copy->name = name;
  copy->type = type;
  copy->clsid = clsid;
  copy->stateBits = stateBits;
  copy->ctime = ctime;
  copy->mtime = mtime;
  copy->data = data;
  for (const auto& [key, child] : children) copy->children.emplace(key, child->Clone());
  return copy;
}

void CCfbNode::AssignFrom(const CCfbNode& other) {
  RevertChildren();
  clsid = other.clsid;
  stateBits = other.stateBits;
  ctime = other.ctime;
  mtime = other.mtime;
  data = other.data;
  children.clear();
  for (const auto& [key, child] : other.children) children.emplace(key, child->Clone());
}

void CCfbNode::RevertChildren() {
  // Iterative: a malicious or very deep tree must not exhaust the stack.
  std::vector<CCfbNode*> pending;
  for (auto& [key, child] : children) pending.push_back(child.get());
  while (!pending.empty()) {
    CCfbNode* n = pending.back();
    pending.pop_back();
    n->reverted = true;
    for (auto& [key, child] : n->children) pending.push_back(child.get());
  }
}
