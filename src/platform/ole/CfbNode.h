#pragma once

// One element of a compound file held in memory: a storage with its children or a
// stream with its bytes. Storages own their children; storage and stream objects share
// the nodes they work on.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ole/OleTypes.h"

// A stream's bytes. A transacted copy shares them with the element it was copied from
// until one side changes them; only then are they copied.
class CCfbBytes {
 public:
  CCfbBytes() : m_bytes(std::make_shared<std::vector<BYTE>>()) {}
  CCfbBytes(std::vector<BYTE> bytes) : m_bytes(std::make_shared<std::vector<BYTE>>(std::move(bytes))) {}
  CCfbBytes& operator=(std::vector<BYTE> bytes) {
    m_bytes = std::make_shared<std::vector<BYTE>>(std::move(bytes));
    return *this;
  }

  std::size_t size() const { return m_bytes->size(); }
  bool empty() const { return m_bytes->empty(); }
  const BYTE* data() const { return m_bytes->data(); }
  operator const std::vector<BYTE>&() const { return *m_bytes; }
  void assign(std::size_t count, BYTE value) { Mutable().assign(count, value); }
  // The bytes to change, no longer shared with any copy.
  std::vector<BYTE>& Mutable() {
    if (m_bytes.use_count() > 1) m_bytes = std::make_shared<std::vector<BYTE>>(*m_bytes);
    return *m_bytes;
  }

  friend bool operator==(const CCfbBytes& a, const CCfbBytes& b) { return *a.m_bytes == *b.m_bytes; }
  friend bool operator==(const CCfbBytes& a, const std::vector<BYTE>& b) { return *a.m_bytes == b; }

 private:
  std::shared_ptr<std::vector<BYTE>> m_bytes;
};

struct CCfbNode {
  std::wstring name;
  DWORD type = STGTY_STREAM;  // STGTY_STORAGE or STGTY_STREAM; the root is a storage
  CLSID clsid = {};
  DWORD stateBits = 0;
  FILETIME ctime = {};
  FILETIME mtime = {};
  CCfbBytes data;  // a stream's bytes
  std::map<std::wstring, std::shared_ptr<CCfbNode>> children;  // keyed by CfbNameKey(name)

  // An object open on this element (elements are opened exclusively).
  int openCount = 0;
  // Set when the element was destroyed or reverted under an open object, which then
  // answers STG_E_REVERTED.
  bool reverted = false;

  // Copy of the element and everything below it, with no open objects.
  std::shared_ptr<CCfbNode> Clone() const;
  // Takes over the contents of other (a clone): class, state, times, bytes, children.
  // Open objects on the children this node had are marked reverted.
  void AssignFrom(const CCfbNode& other);
  // Marks every element below this one reverted.
  void RevertChildren();
};
