#pragma once

// One element of a compound file held in memory: a storage with its children or a
// stream with its bytes. Storages own their children; storage and stream objects share
// the nodes they work on.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ole/OleTypes.h"

// A stream's bytes. A transacted copy shares them with the element it was copied from
// until one side changes them; only then are they copied. Bytes of a file that was
// read whole may stay in that file's bytes until they are first used: a stream that is
// replaced or written out unchanged is never copied.
class CCfbBytes {
 public:
  // Where a stream's bytes lie in the bytes of a whole file: runs of (offset, length)
  // in order, size bytes in all.
  struct InFile {
    std::shared_ptr<const std::vector<BYTE>> file;
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t size = 0;
  };

  CCfbBytes() : m_bytes(std::make_shared<std::vector<BYTE>>()) {}
  CCfbBytes(std::vector<BYTE> bytes) : m_bytes(std::make_shared<std::vector<BYTE>>(std::move(bytes))) {}
  explicit CCfbBytes(InFile source) : m_source(std::make_shared<const InFile>(std::move(source))) {}
  CCfbBytes& operator=(std::vector<BYTE> bytes) {
    m_bytes = std::make_shared<std::vector<BYTE>>(std::move(bytes));
    m_source.reset();
    return *this;
  }

  std::size_t size() const { return m_source ? m_source->size : m_bytes->size(); }
  bool empty() const { return size() == 0; }
  const BYTE* data() const { return Loaded().data(); }
  operator const std::vector<BYTE>&() const { return Loaded(); }
  void assign(std::size_t count, BYTE value) { Mutable().assign(count, value); }
  // The bytes to change, no longer shared with any copy.
  std::vector<BYTE>& Mutable() {
    Loaded();
    if (m_bytes.use_count() > 1) m_bytes = std::make_shared<std::vector<BYTE>>(*m_bytes);
    return *m_bytes;
  }
  // Copies n bytes from offset on (all within the size) to out, wherever they lie.
  void CopyOut(std::size_t offset, BYTE* out, std::size_t n) const;
  // Calls f(data, length) for the bytes in order, in as few pieces as they lie in.
  template <class F>
  void ForEachPiece(F f) const {
    if (!m_source) {
      if (!m_bytes->empty()) f(m_bytes->data(), m_bytes->size());
      return;
    }
    for (const auto& [offset, length] : m_source->runs) f(m_source->file->data() + offset, length);
  }

  friend bool operator==(const CCfbBytes& a, const CCfbBytes& b) { return a.Loaded() == b.Loaded(); }
  friend bool operator==(const CCfbBytes& a, const std::vector<BYTE>& b) { return a.Loaded() == b; }

 private:
  // The bytes in memory of their own, taken from the file on first use.
  const std::vector<BYTE>& Loaded() const;

  mutable std::shared_ptr<std::vector<BYTE>> m_bytes;  // null while the bytes are in the file
  mutable std::shared_ptr<const InFile> m_source;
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
