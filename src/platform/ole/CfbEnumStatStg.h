#pragma once

// Lists the elements of a storage as they were when the list was made.

#include <vector>

#include "platform/ole/CfbNode.h"
#include "platform/ole/Storage.h"

class CCfbEnumStatStg final : public IEnumSTATSTG {
 public:
  struct Item {
    std::wstring name;
    DWORD type;
    ULONGLONG size;
    CLSID clsid;
    DWORD stateBits;
    FILETIME ctime, mtime;
  };
  explicit CCfbEnumStatStg(std::vector<Item> items) : m_items(std::move(items)) {}

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override;
  HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) override;
  HRESULT Skip(ULONG celt) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumSTATSTG** ppenum) override;

 private:
  ~CCfbEnumStatStg() override = default;

  ULONG m_refs = 1;
  std::vector<Item> m_items;
  std::size_t m_next = 0;
};
