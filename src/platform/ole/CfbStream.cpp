#include "platform/ole/CfbStream.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "platform/ole/CfbName.h"

namespace {

// A version 3 file records stream sizes in 32 bits.
constexpr std::uint64_t kMaxStreamSize = 0xFFFFFFFFull;

}  // namespace

CCfbStream::CCfbStream(std::shared_ptr<CCfbDocument> doc, std::shared_ptr<CCfbNode> node, DWORD mode)
    : m_doc(std::move(doc)), m_node(std::move(node)), m_mode(mode) {
  ++m_node->openCount;
}

CCfbStream::~CCfbStream() { --m_node->openCount; }

HRESULT CCfbStream::QueryInterface(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_ISequentialStream || riid == IID_IStream) {
    *ppvObject = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
  }
  *ppvObject = nullptr;
  return E_NOINTERFACE;
}

ULONG CCfbStream::AddRef() { return ++m_refs; }

ULONG CCfbStream::Release() {
  const ULONG refs = --m_refs;
  if (refs == 0) delete this;
  return refs;
}

HRESULT CCfbStream::Usable() const {
  return m_doc->closed || m_node->reverted ? STG_E_REVERTED : S_OK;
}

HRESULT CCfbStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  if (pcbRead != nullptr) *pcbRead = 0;
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (pv == nullptr && cb > 0) return STG_E_INVALIDPOINTER;
  if ((m_mode & STGM_ACCESS_MASK) == STGM_WRITE) return STG_E_ACCESSDENIED;
  const CCfbBytes& data = m_node->data;
  const std::uint64_t available = m_pos < data.size() ? data.size() - m_pos : 0;
  const ULONG n = static_cast<ULONG>(std::min<std::uint64_t>(cb, available));
  if (n > 0) data.CopyOut(static_cast<std::size_t>(m_pos), static_cast<BYTE*>(pv), n);
  m_pos += n;
  if (pcbRead != nullptr) *pcbRead = n;
  return S_OK;
}

HRESULT CCfbStream::Resize(std::uint64_t size) {
  if (size > kMaxStreamSize) return STG_E_MEDIUMFULL;
  try {
    m_node->data.Mutable().resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  m_doc->dirty = true;
  return S_OK;
}

HRESULT CCfbStream::Write(const void* pv, ULONG cb, ULONG* pcbWritten) {
  if (pcbWritten != nullptr) *pcbWritten = 0;
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (pv == nullptr && cb > 0) return STG_E_INVALIDPOINTER;
  if (!CanWrite()) return STG_E_ACCESSDENIED;
  if (cb == 0) return S_OK;
  const std::uint64_t end = m_pos + cb;
  if (end > kMaxStreamSize) return STG_E_MEDIUMFULL;
  try {
    std::vector<BYTE>& data = m_node->data.Mutable();
    const BYTE* in = static_cast<const BYTE*>(pv);
    if (m_pos == data.size()) {
      data.insert(data.end(), in, in + cb);  // appended without zero-filling the room first
    } else {
      if (end > data.size()) data.resize(static_cast<std::size_t>(end));
      std::memcpy(data.data() + m_pos, in, cb);
    }
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  m_pos = end;
  m_doc->dirty = true;
  if (pcbWritten != nullptr) *pcbWritten = cb;
  return S_OK;
}

HRESULT CCfbStream::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  long long base;
  switch (dwOrigin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = static_cast<long long>(m_pos); break;
    case STREAM_SEEK_END: base = static_cast<long long>(m_node->data.size()); break;
    default: return STG_E_INVALIDFUNCTION;
  }
  const long long move = dlibMove.QuadPart;
  if ((move < 0 && base + move < 0) || (move > 0 && base > (1LL << 62) - move)) return STG_E_INVALIDFUNCTION;
  m_pos = static_cast<std::uint64_t>(base + move);
  if (plibNewPosition != nullptr) plibNewPosition->QuadPart = m_pos;
  return S_OK;
}

HRESULT CCfbStream::SetSize(ULARGE_INTEGER libNewSize) {
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (!CanWrite()) return STG_E_ACCESSDENIED;
  return Resize(libNewSize.QuadPart);
}

HRESULT CCfbStream::CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) {
  if (pcbRead != nullptr) pcbRead->QuadPart = 0;
  if (pcbWritten != nullptr) pcbWritten->QuadPart = 0;
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  if (pstm == nullptr) return STG_E_INVALIDPOINTER;
  std::uint64_t read = 0, written = 0;
  BYTE chunk[65536];
  while (read < cb.QuadPart) {
    ULONG got = 0;
    hr = Read(chunk, static_cast<ULONG>(std::min<std::uint64_t>(sizeof chunk, cb.QuadPart - read)), &got);
    if (FAILED(hr) || got == 0) break;
    read += got;
    ULONG put = 0;
    hr = pstm->Write(chunk, got, &put);
    written += put;
    if (FAILED(hr)) break;
  }
  if (pcbRead != nullptr) pcbRead->QuadPart = read;
  if (pcbWritten != nullptr) pcbWritten->QuadPart = written;
  return FAILED(hr) ? hr : S_OK;
}

HRESULT CCfbStream::Commit(DWORD) { return Usable(); }

HRESULT CCfbStream::Revert() { return Usable(); }

HRESULT CCfbStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

HRESULT CCfbStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

HRESULT CCfbStream::Stat(STATSTG* pstatstg, DWORD grfStatFlag) {
  if (pstatstg == nullptr) return STG_E_INVALIDPOINTER;
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  std::memset(pstatstg, 0, sizeof(STATSTG));
  if (!(grfStatFlag & STATFLAG_NONAME)) {
    pstatstg->pwcsName = CfbCopyName(m_node->name);
    if (pstatstg->pwcsName == nullptr) return STG_E_INSUFFICIENTMEMORY;
  }
  pstatstg->type = STGTY_STREAM;
  pstatstg->cbSize.QuadPart = m_node->data.size();
  pstatstg->grfMode = m_mode;
  pstatstg->clsid = m_node->clsid;
  pstatstg->grfStateBits = m_node->stateBits;
  return S_OK;
}

HRESULT CCfbStream::Clone(IStream** ppstm) {
  if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
  *ppstm = nullptr;
  HRESULT hr = Usable();
  if (FAILED(hr)) return hr;
  auto* clone = new CCfbStream(m_doc, m_node, m_mode);
  clone->m_pos = m_pos;
  *ppstm = clone;
  return S_OK;
}
