#include "platform/ole/CfbEnumStatStg.h"

#include <cstring>

#include "platform/ole/CfbName.h"

HRESULT CCfbEnumStatStg::QueryInterface(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IEnumSTATSTG) {
    *ppvObject = static_cast<IEnumSTATSTG*>(this);
    AddRef();
    return S_OK;
  }
  *ppvObject = nullptr;
  return E_NOINTERFACE;
}

ULONG CCfbEnumStatStg::Release() {
  const ULONG refs = --m_refs;
  if (refs == 0) delete this;
  return refs;
}

HRESULT CCfbEnumStatStg::Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) {
  if (pceltFetched != nullptr) *pceltFetched = 0;
  if (rgelt == nullptr) return STG_E_INVALIDPOINTER;
  ULONG fetched = 0;
  while (fetched < celt && m_next < m_items.size()) {
    const Item& item = m_items[m_next];
    STATSTG& s = rgelt[fetched];
    std::memset(&s, 0, sizeof s);
    s.pwcsName = CfbCopyName(item.name);
    if (s.pwcsName == nullptr) {
      for (ULONG i = 0; i < fetched; ++i) CoTaskMemFree(rgelt[i].pwcsName);
      return STG_E_INSUFFICIENTMEMORY;
    }
    s.type = item.type;
    s.cbSize.QuadPart = item.size;
    s.clsid = item.clsid;
    s.grfStateBits = item.stateBits;
    s.ctime = item.ctime;
    s.mtime = item.mtime;
    ++fetched;
    ++m_next;
  }
  if (pceltFetched != nullptr) *pceltFetched = fetched;
  return fetched == celt ? S_OK : S_FALSE;
}

HRESULT CCfbEnumStatStg::Skip(ULONG celt) {
  const std::size_t left = m_items.size() - m_next;
  m_next += celt < left ? celt : left;
  return celt <= left ? S_OK : S_FALSE;
}

HRESULT CCfbEnumStatStg::Reset() {
  m_next = 0;
  return S_OK;
}

HRESULT CCfbEnumStatStg::Clone(IEnumSTATSTG** ppenum) {
  if (ppenum == nullptr) return STG_E_INVALIDPOINTER;
  auto* copy = new CCfbEnumStatStg(m_items);
  copy->m_next = m_next;
  *ppenum = copy;
  return S_OK;
}
