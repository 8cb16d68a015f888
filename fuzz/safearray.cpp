// SAFEARRAYs as automation clients hand them over: element type, dimensions and bounds
// from the input, elements put and got at indexes from the input (inside the bounds
// or not), the array copied and converted inside a VARIANT.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/ole/Bstr.h"
#include "platform/ole/SafeArray.h"
#include "platform/ole/Variant.h"

namespace {

const VARTYPE kTypes[] = {VT_I2, VT_I4, VT_R4, VT_R8, VT_CY, VT_DATE, VT_BSTR, VT_ERROR, VT_BOOL, VT_VARIANT,
                          VT_I1, VT_UI1, VT_UI2, VT_UI4, VT_I8, VT_UI8, VT_INT, VT_UINT, VT_UNKNOWN, VT_DISPATCH};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const VARTYPE vt = kTypes[in.Take<uint8_t>() % (sizeof(kTypes) / sizeof(kTypes[0]))];
  const UINT dims = in.Take<uint8_t>() % 5;
  std::vector<SAFEARRAYBOUND> bounds(dims ? dims : 1);
  unsigned long long cells = 1;
  for (UINT d = 0; d < dims; ++d) {
    bounds[d].cElements = in.Take<uint32_t>();
    bounds[d].lLbound = in.Take<int32_t>();
    cells *= bounds[d].cElements ? bounds[d].cElements : 1;
    if (cells > (1u << 16)) return 0;  // small arrays: the harness does not test memory limits
  }
  SAFEARRAY* array = SafeArrayCreate(vt, dims, bounds.data());
  if (!array) return 0;
  for (int op = 0; op < 16 && !in.Empty(); ++op) {
    std::vector<LONG> index(dims ? dims : 1);
    for (LONG& i : index) i = in.Take<int32_t>();
    const bool put = in.Take<uint8_t>() & 1;
    VARIANT v;
    VariantInit(&v);
    BSTR text = nullptr;
    ULONGLONG number = in.Take<uint64_t>();
    void* value = &number;
    if (vt == VT_BSTR) {
      text = SysAllocString(L"text");
      value = text;
    } else if (vt == VT_VARIANT) {
      v.vt = VT_R8;
      v.dblVal = 1.5;
      value = &v;
    } else if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
      value = nullptr;  // a null interface, handed over as itself
    }
    if (put) {
      SafeArrayPutElement(array, index.data(), value);
    } else {
      VARIANT out;
      VariantInit(&out);
      BSTR outText = nullptr;
      ULONGLONG outNumber = 0;
      void* target = vt == VT_BSTR ? static_cast<void*>(&outText) : vt == VT_VARIANT ? static_cast<void*>(&out) : &outNumber;
      if (SUCCEEDED(SafeArrayGetElement(array, index.data(), target))) {
        if (vt == VT_BSTR) SysFreeString(outText);
        if (vt == VT_VARIANT) VariantClear(&out);
      }
    }
    SysFreeString(text);
    VariantClear(&v);
  }
  SAFEARRAY* copy = nullptr;
  if (SUCCEEDED(SafeArrayCopy(array, &copy)) && copy) {
    VARIANT holder;
    VariantInit(&holder);
    holder.vt = static_cast<VARTYPE>(VT_ARRAY | vt);
    holder.parray = copy;
    VARIANT converted;
    VariantInit(&converted);
    VariantChangeType(&converted, &holder, 0, VT_BSTR);
    VariantClear(&converted);
    VariantClear(&holder);
  }
  SafeArrayDestroy(array);
  return 0;
}
