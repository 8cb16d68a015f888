#include "platform/ole/SafeArray.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/ole/Variant.h"

namespace {

// The element type sits in a block just before the descriptor.
struct Prefix {
  VARTYPE vt;
  alignas(std::max_align_t) char pad[1];
};
constexpr std::size_t kPrefix = offsetof(Prefix, pad);

VARTYPE& elementType(SAFEARRAY* psa) {
  return *reinterpret_cast<VARTYPE*>(reinterpret_cast<char*>(psa) - kPrefix);
}

ULONG elementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
      return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
      return 8;
    case VT_BSTR:
      return sizeof(BSTR);
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return sizeof(IUnknown*);
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return 0;
  }
}

USHORT featuresOf(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR:
      return FADF_HAVEVARTYPE | FADF_BSTR;
    case VT_VARIANT:
      return FADF_HAVEVARTYPE | FADF_VARIANT;
    case VT_DISPATCH:
      return FADF_HAVEVARTYPE | FADF_DISPATCH;
    case VT_UNKNOWN:
      return FADF_HAVEVARTYPE | FADF_UNKNOWN;
    default:
      return FADF_HAVEVARTYPE;
  }
}

// Number of cells, or 0 with overflow set when it does not fit.
std::size_t cellCount(const SAFEARRAY* psa, bool* overflow) {
  std::size_t n = 1;
  *overflow = false;
  for (USHORT d = 0; d < psa->cDims; ++d) {
    const std::size_t c = psa->rgsabound[d].cElements;
    if (c != 0 && n > (std::size_t(1) << 40) / c) {
      *overflow = true;
      return 0;
    }
    n *= c;
  }
  return n;
}

// Offset in cells of the element at rgIndices (dimension 1 first), or -1 when any index
// lies outside its dimension.
long long cellOffset(const SAFEARRAY* psa, const LONG* rgIndices) {
  long long offset = 0;
  long long stride = 1;
  for (USHORT d = 0; d < psa->cDims; ++d) {
    const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - 1 - d];
    const long long i = static_cast<long long>(rgIndices[d]) - b.lLbound;
    if (i < 0 || i >= static_cast<long long>(b.cElements)) return -1;
    offset += i * stride;
    stride *= b.cElements;
  }
  return offset;
}

void releaseCell(VARTYPE vt, void* cell) {
  switch (vt) {
    case VT_BSTR: {
      BSTR* s = static_cast<BSTR*>(cell);
      SysFreeString(*s);
      *s = nullptr;
      break;
    }
    case VT_VARIANT:
      VariantClear(static_cast<VARIANT*>(cell));
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IUnknown** p = static_cast<IUnknown**>(cell);
      if (*p != nullptr) (*p)->Release();
      *p = nullptr;
      break;
    }
    default:
      break;
  }
}

// Copies one cell from src into the cleared cell dst.
HRESULT copyCell(VARTYPE vt, void* dst, const void* src, ULONG size) {
  switch (vt) {
    case VT_BSTR: {
      BSTR s = *static_cast<const BSTR*>(src);
      BSTR copy = nullptr;
      if (s != nullptr) {
        copy = SysAllocStringLen(s, SysStringLen(s));
        if (copy == nullptr) return E_OUTOFMEMORY;
      }
      *static_cast<BSTR*>(dst) = copy;
      return S_OK;
    }
    case VT_VARIANT:
      VariantInit(static_cast<VARIANT*>(dst));
      return VariantCopy(static_cast<VARIANT*>(dst), static_cast<const VARIANT*>(src));
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IUnknown* p = *static_cast<IUnknown* const*>(src);
      if (p != nullptr) p->AddRef();
      *static_cast<IUnknown**>(dst) = p;
      return S_OK;
    }
    default:
      std::memcpy(dst, src, size);
      return S_OK;
  }
}

void initCells(VARTYPE vt, void* data, std::size_t cells, ULONG size) {
  std::memset(data, 0, cells * size);
  if (vt == VT_VARIANT)
    for (std::size_t i = 0; i < cells; ++i) VariantInit(static_cast<VARIANT*>(data) + i);
}

SAFEARRAY* allocateDescriptor(VARTYPE vt, UINT cDims) {
  const std::size_t bytes = kPrefix + sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
  char* block = static_cast<char*>(std::calloc(1, bytes));
  if (block == nullptr) return nullptr;
  auto* psa = reinterpret_cast<SAFEARRAY*>(block + kPrefix);
  elementType(psa) = vt;
  psa->cDims = static_cast<USHORT>(cDims);
  psa->fFeatures = featuresOf(vt);
  psa->cbElements = elementSize(vt);
  return psa;
}

void freeDescriptor(SAFEARRAY* psa) { std::free(reinterpret_cast<char*>(psa) - kPrefix); }

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound) {
  if (cDims == 0 || cDims > 0xFFFF || rgsabound == nullptr || elementSize(vt) == 0) return nullptr;
  SAFEARRAY* psa = allocateDescriptor(vt, cDims);
  if (psa == nullptr) return nullptr;
  for (UINT d = 0; d < cDims; ++d) psa->rgsabound[cDims - 1 - d] = rgsabound[d];
  bool overflow = false;
  const std::size_t cells = cellCount(psa, &overflow);
  if (overflow) {
    freeDescriptor(psa);
    return nullptr;
  }
  psa->pvData = std::malloc(cells == 0 ? 1 : cells * psa->cbElements);
  if (psa->pvData == nullptr) {
    freeDescriptor(psa);
    return nullptr;
  }
  initCells(vt, psa->pvData, cells, psa->cbElements);
  return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  SAFEARRAYBOUND bound = {cElements, lLbound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (psa == nullptr) return S_OK;
  if (psa->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  const VARTYPE vt = elementType(psa);
  bool overflow = false;
  const std::size_t cells = cellCount(psa, &overflow);
  if (psa->pvData != nullptr) {
    char* data = static_cast<char*>(psa->pvData);
    for (std::size_t i = 0; i < cells; ++i) releaseCell(vt, data + i * psa->cbElements);
    std::free(psa->pvData);
  }
  freeDescriptor(psa);
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
  if (ppsaOut == nullptr) return E_INVALIDARG;
  *ppsaOut = nullptr;
  if (psa == nullptr) return S_OK;
  const VARTYPE vt = elementType(psa);
  SAFEARRAY* copy = allocateDescriptor(vt, psa->cDims);
  if (copy == nullptr) return E_OUTOFMEMORY;
  for (USHORT d = 0; d < psa->cDims; ++d) copy->rgsabound[d] = psa->rgsabound[d];
  bool overflow = false;
  const std::size_t cells = cellCount(psa, &overflow);
  copy->pvData = std::malloc(cells == 0 ? 1 : cells * copy->cbElements);
  if (copy->pvData == nullptr) {
    freeDescriptor(copy);
    return E_OUTOFMEMORY;
  }
  initCells(vt, copy->pvData, cells, copy->cbElements);
  const char* from = static_cast<const char*>(psa->pvData);
  char* to = static_cast<char*>(copy->pvData);
  for (std::size_t i = 0; i < cells; ++i) {
    const HRESULT hr = copyCell(vt, to + i * copy->cbElements, from + i * psa->cbElements, psa->cbElements);
    if (FAILED(hr)) {
      SafeArrayDestroy(copy);
      return hr;
    }
  }
  *ppsaOut = copy;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa == nullptr ? 0 : psa->cDims; }

UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa == nullptr ? 0 : psa->cbElements; }

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
  if (psa == nullptr || pvt == nullptr) return E_INVALIDARG;
  *pvt = elementType(psa);
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
  if (psa == nullptr || plLbound == nullptr) return E_INVALIDARG;
  if (nDim == 0 || nDim > psa->cDims) return DISP_E_BADINDEX;
  *plLbound = psa->rgsabound[psa->cDims - nDim].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
  if (psa == nullptr || plUbound == nullptr) return E_INVALIDARG;
  if (nDim == 0 || nDim > psa->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - nDim];
  *plUbound = static_cast<LONG>(static_cast<long long>(b.lLbound) + b.cElements - 1);
  return S_OK;
}

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, LONG* rgIndices, void** ppvData) {
  if (psa == nullptr || rgIndices == nullptr || ppvData == nullptr) return E_INVALIDARG;
  const long long offset = cellOffset(psa, rgIndices);
  if (offset < 0) return DISP_E_BADINDEX;
  *ppvData = static_cast<char*>(psa->pvData) + offset * psa->cbElements;
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (pv == nullptr) return E_INVALIDARG;
  void* cell = nullptr;
  const HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &cell);
  if (FAILED(hr)) return hr;
  if (elementType(psa) == VT_VARIANT) VariantInit(static_cast<VARIANT*>(pv));
  return copyCell(elementType(psa), pv, cell, psa->cbElements);
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  void* cell = nullptr;
  HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &cell);
  if (FAILED(hr)) return hr;
  const VARTYPE vt = elementType(psa);
  if (pv == nullptr && vt != VT_BSTR && vt != VT_DISPATCH && vt != VT_UNKNOWN) return E_INVALIDARG;
  // A BSTR or interface element is passed as the value itself, not its address.
  if (vt == VT_BSTR || vt == VT_DISPATCH || vt == VT_UNKNOWN) {
    void* value = pv;
    char tmp[sizeof(void*)];
    std::memcpy(tmp, &value, sizeof(void*));
    char saved[sizeof(void*)];
    std::memcpy(saved, cell, sizeof(void*));
    hr = copyCell(vt, cell, tmp, psa->cbElements);
    if (FAILED(hr)) {
      std::memcpy(cell, saved, sizeof(void*));
      return hr;
    }
    releaseCell(vt, saved);
    return S_OK;
  }
  if (vt == VT_VARIANT) {
    VARIANT copy;
    VariantInit(&copy);
    hr = VariantCopy(&copy, static_cast<const VARIANT*>(pv));
    if (FAILED(hr)) return hr;
    VariantClear(static_cast<VARIANT*>(cell));
    std::memcpy(cell, &copy, sizeof(VARIANT));
    return S_OK;
  }
  std::memcpy(cell, pv, psa->cbElements);
  return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* psa) {
  if (psa == nullptr) return E_INVALIDARG;
  ++psa->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
  if (psa == nullptr) return E_INVALIDARG;
  if (psa->cLocks == 0) return E_UNEXPECTED;
  --psa->cLocks;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
  if (psa == nullptr || ppvData == nullptr) return E_INVALIDARG;
  ++psa->cLocks;
  *ppvData = psa->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) { return SafeArrayUnlock(psa); }
