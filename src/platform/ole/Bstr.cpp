#include "platform/ole/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>

namespace {

// Largest count that still fits the allocation arithmetic comfortably.
constexpr UINT kMaxChars = (std::numeric_limits<UINT>::max() / sizeof(OLECHAR)) / 2;

std::uint32_t* header(BSTR bstr) { return reinterpret_cast<std::uint32_t*>(bstr) - 1; }

BSTR allocate(UINT cch) {
  if (cch > kMaxChars) return nullptr;
  const std::size_t bytes = sizeof(std::uint32_t) + (static_cast<std::size_t>(cch) + 1) * sizeof(OLECHAR);
  auto* block = static_cast<std::uint32_t*>(std::malloc(bytes));
  if (block == nullptr) return nullptr;
  block[0] = cch;
  BSTR text = reinterpret_cast<BSTR>(block + 1);
  text[cch] = 0;
  return text;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* psz) {
  if (psz == nullptr) return nullptr;
  return SysAllocStringLen(psz, static_cast<UINT>(std::wcslen(psz)));
}

BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch) {
  BSTR text = allocate(cch);
  if (text == nullptr) return nullptr;
  if (pch != nullptr)
    std::memcpy(text, pch, static_cast<std::size_t>(cch) * sizeof(OLECHAR));
  else
    std::memset(text, 0, static_cast<std::size_t>(cch) * sizeof(OLECHAR));
  return text;
}

BSTR SysAllocStringByteLen(LPCSTR psz, UINT cb) {
  const UINT cch = static_cast<UINT>((static_cast<std::size_t>(cb) + sizeof(OLECHAR) - 1) / sizeof(OLECHAR));
  BSTR text = allocate(cch);
  if (text == nullptr) return nullptr;
  std::memset(text, 0, static_cast<std::size_t>(cch) * sizeof(OLECHAR));
  if (psz != nullptr) std::memcpy(text, psz, cb);
  return text;
}

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  if (pbstr == nullptr) return FALSE;
  return SysReAllocStringLen(pbstr, psz, psz == nullptr ? 0 : static_cast<UINT>(std::wcslen(psz)));
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
  if (pbstr == nullptr) return FALSE;
  // The source may lie inside the old string: copy before freeing.
  BSTR text = SysAllocStringLen(psz, len);
  if (text == nullptr) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = text;
  return TRUE;
}

void SysFreeString(BSTR bstr) {
  if (bstr != nullptr) std::free(header(bstr));
}

UINT SysStringLen(BSTR bstr) { return bstr == nullptr ? 0 : *header(bstr); }

UINT SysStringByteLen(BSTR bstr) { return SysStringLen(bstr) * static_cast<UINT>(sizeof(OLECHAR)); }
