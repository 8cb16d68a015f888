#include "core/helpers/PointInfoArray.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "features/PointInfo.h"

int calc_pointinfoarray_dev_filter(CArray<CVTXPointInfo*, CVTXPointInfo*>* array, int index, int absolute) {
  if (!array || index < 0 || index >= array->GetSize() || !array->GetAt(index)) return -1;
  auto value = [absolute](const CVTXPointInfo* r) { return absolute ? std::fabs(r->m_deviation) : r->m_deviation; };
  std::vector<double> devs;
  devs.reserve(static_cast<size_t>(array->GetSize()));
  for (INT_PTR i = 0; i < array->GetSize(); ++i)
    if (const CVTXPointInfo* r = array->GetAt(i)) devs.push_back(value(r));
  std::sort(devs.begin(), devs.end(), std::greater<double>());
  const double mine = value(array->GetAt(index));
  for (size_t i = 0; i < devs.size(); ++i)
    if (devs[i] == mine) return static_cast<int>(i);
  return -1;
}
