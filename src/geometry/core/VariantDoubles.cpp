#include "geometry/core/VariantDoubles.h"

#include <cstring>

BOOL DoublesToVariant(const double* values, int n, VARIANT* out) {
  if (!out) return FALSE;
  VariantInit(out);
  if (!values || n <= 0) return FALSE;
  SAFEARRAY* psa = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(n));
  if (!psa) return FALSE;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(psa, &data)) || !data) {
    SafeArrayDestroy(psa);
    return FALSE;
  }
  std::memcpy(data, values, sizeof(double) * static_cast<size_t>(n));
  SafeArrayUnaccessData(psa);
  out->vt = VT_ARRAY | VT_R8;
  out->parray = psa;
  return TRUE;
}

BOOL DoublesFromVariant(const VARIANT& in, int n, double* values) {
  if (!values || n <= 0 || in.vt != (VT_ARRAY | VT_R8)) return FALSE;
  SAFEARRAY* psa = in.parray;
  if (!psa || SafeArrayGetDim(psa) != 1 || psa->cbElements != sizeof(double)) return FALSE;
  VARTYPE vt = VT_EMPTY;
  // An array that records its element type must hold doubles, whatever the VARIANT says.
  if ((psa->fFeatures & FADF_HAVEVARTYPE) && (FAILED(SafeArrayGetVartype(psa, &vt)) || vt != VT_R8)) return FALSE;
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(psa, 1, &lower)) || FAILED(SafeArrayGetUBound(psa, 1, &upper))) return FALSE;
  if (static_cast<long long>(upper) - lower + 1 != n) return FALSE;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(psa, &data))) return FALSE;
  const bool ok = data != nullptr;
  if (ok) std::memcpy(values, data, sizeof(double) * static_cast<size_t>(n));
  SafeArrayUnaccessData(psa);
  return ok ? TRUE : FALSE;
}
