// VARIANT conversions as automation clients drive them: a value of a type the input
// picks (a text from the input for strings) is changed into every value type, and
// the results back into text.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/ole/Bstr.h"
#include "platform/ole/Variant.h"

namespace {

const VARTYPE kTypes[] = {VT_EMPTY, VT_NULL, VT_I2,  VT_I4,   VT_R4,  VT_R8,  VT_CY,  VT_DATE, VT_BSTR,
                          VT_ERROR, VT_BOOL, VT_I1,  VT_UI1,  VT_UI2, VT_UI4, VT_I8,  VT_UI8,  VT_INT,
                          VT_UINT,  VT_DECIMAL, VT_VARIANT, VT_UNKNOWN, VT_DISPATCH};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const VARTYPE vt = kTypes[in.Take<uint8_t>() % (sizeof(kTypes) / sizeof(kTypes[0]))];
  const USHORT flags = in.Take<uint8_t>() & 0x0F;
  VARIANT source;
  VariantInit(&source);
  if (vt == VT_BSTR) {
    const std::vector<uint8_t> text = in.Rest();
    std::vector<OLECHAR> chars(text.size() / 2);
    for (size_t i = 0; i < chars.size(); ++i) chars[i] = static_cast<OLECHAR>(text[2 * i] | (text[2 * i + 1] << 8));
    source.vt = VT_BSTR;
    source.bstrVal = SysAllocStringLen(chars.data(), static_cast<UINT>(chars.size()));
  } else if (vt != VT_VARIANT && vt != VT_UNKNOWN && vt != VT_DISPATCH) {
    source.vt = vt;
    source.ullVal = in.Take<uint64_t>();
  }
  for (VARTYPE target : kTypes) {
    VARIANT converted;
    VariantInit(&converted);
    if (SUCCEEDED(VariantChangeType(&converted, &source, flags, target))) {
      VARIANT text;
      VariantInit(&text);
      VariantChangeType(&text, &converted, 0, VT_BSTR);
      VariantClear(&text);
    }
    VariantClear(&converted);
  }
  VARIANT copy;
  VariantInit(&copy);
  VariantCopy(&copy, &source);
  VariantClear(&copy);
  VariantClear(&source);
  return 0;
}
