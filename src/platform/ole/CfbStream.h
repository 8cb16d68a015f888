#pragma once

// A stream of a compound file held in memory. Changes are seen at once by the storage
// that holds the stream; they reach the file when the root storage writes it.

#include <memory>

#include "platform/ole/CfbDocument.h"
#include "platform/ole/Storage.h"

class CCfbStream final : public IStream {
 public:
  // Takes one open count of node; released with the last reference.
  CCfbStream(std::shared_ptr<CCfbDocument> doc, std::shared_ptr<CCfbNode> node, DWORD mode);

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
  HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
  HRESULT SetSize(ULARGE_INTEGER libNewSize) override;
  HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override;
  HRESULT Commit(DWORD grfCommitFlags) override;
  HRESULT Revert() override;
  HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
  HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;
  HRESULT Clone(IStream** ppstm) override;

 private:
  ~CCfbStream() override;
  HRESULT Usable() const;
  bool CanWrite() const { return (m_mode & STGM_ACCESS_MASK) != STGM_READ; }
  HRESULT Resize(std::uint64_t size);

  ULONG m_refs = 1;
  std::shared_ptr<CCfbDocument> m_doc;
  std::shared_ptr<CCfbNode> m_node;
  DWORD m_mode;
  std::uint64_t m_pos = 0;
};
