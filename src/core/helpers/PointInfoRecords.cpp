#include "core/helpers/PointInfoRecords.h"

#include "features/PointInfo.h"

#include <new>

void delete_pointinfoarray(CPointInfoArray* array) {
  if (!array) return;
  for (INT_PTR i = 0; i < array->GetSize(); ++i) delete array->GetAt(i);
  array->RemoveAll();
}

void init_pointinfoarray(CVTXpart_program* program, CPointInfoArray* array, int n) {
  if (!array || n < 0 || array->GetSize() == n) return;
  // The array owns its records: any left in it would be lost once the slots are refilled.
  delete_pointinfoarray(array);
  array->SetSize(n);
  for (int i = 0; i < n; ++i) array->SetAt(i, new CVTXPointInfo(program));
}

bool InitializeDimColor(std::unique_ptr<DWORD[]>& colors, int n) {
  if (n <= 3) return false;
  std::unique_ptr<DWORD[]> fresh(new (std::nothrow) DWORD[static_cast<size_t>(n)]());
  if (!fresh) return false;
  colors = std::move(fresh);
  return true;
}
